// SPDX-License-Identifier: GPL-3.0-or-later
// The help command.
#include "core/commands/router.h"
#include "core/garden/farmer.h"
#include "core/l10n/help.h"
#include "core/util/text.h"

namespace hedgeloom {

// Logs the help lines for one topic, taken from the first argument in lower case or left empty
// without one, each with its own kind.
void CommandRouter::_cmdHelp(const Args& args) {
  const std::string topic = args.empty() ? std::string() : toLower(args.front());
  for (GameLogLine& line : helpTopic(ctx_.lang, topic, xpProgress(ctx_.state))) {
    _log(std::move(line.text), line.kind);
  }
}

}  // namespace hedgeloom
