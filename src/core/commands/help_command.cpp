// The help command.
#include "core/commands/router.h"
#include "core/l10n/help.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// Stand-in for the farmer's progress until the farmer rules are wired in: level 1, 0/0 xp.
XpProgress currentXpProgress(const GameState&) {
  return XpProgress{};
}

}  // namespace

void CommandRouter::_cmdHelp(const Args& args) {
  const std::string topic = args.empty() ? std::string() : toLower(args.front());
  for (GameLogLine& line : helpTopic(topic, currentXpProgress(ctx_.state))) {
    _log(std::move(line.text), line.kind);
  }
}

}  // namespace hedgeloom
