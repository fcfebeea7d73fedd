// SPDX-License-Identifier: GPL-3.0-or-later
// System commands: zoom, author, lang, reset.
#include <utility>

#include "core/commands/router.h"
#include "core/garden/quests.h"
#include "core/l10n/l10n.h"
#include "core/util/text.h"
#include "core/world/new_game.h"

namespace hedgeloom {

namespace {

std::string joinZoomOptions(std::string_view separator) {
  std::string out;
  for (int option : kZoomOptions) {
    if (!out.empty()) out += separator;
    out += std::to_string(option);
  }
  return out;
}
}  // namespace

void CommandRouter::_cmdZoom(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  if (args.empty() || args[0] == "status" || args[0] == "?") {
    _log(msg("zoom_status", {{"current", ctx_.getUiScale()}, {"options", joinZoomOptions(" ")}}),
         LogKind::system);
    return;
  }
  std::string digits;
  for (char c : args[0]) {
    if (c != '%') digits += c;
  }
  std::optional<int64_t> percent;
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
    percent = parseInt(digits);
  }
  if (!percent || !isZoomOption(*percent)) {
    _log(msg("zoom_usage", {{"options", joinZoomOptions("|")}}), LogKind::error);
    return;
  }
  auto result = ctx_.setUiScale(static_cast<int>(*percent));
  if (result.ok) {
    _log(msg("zoom_set", {{"n", *percent}}), LogKind::success);
  } else {
    _log(result.error.value_or(msg("zoom_failed")), LogKind::error);
  }
}

void CommandRouter::_cmdAuthor(const Args&) {
  const GameMessages& msg = ctx_.messages();
  _log(msg("author_line", {{"name", ctx_.author}}), LogKind::system);
}

void CommandRouter::_cmdLang(const Args& args) {
  const LangCommandResult result = applyLangCommand(
      ctx_.lang, args.empty() ? std::nullopt : std::optional<std::string_view>(args[0]));
  if (result.ok) {
    // The stored quest label was worded in the old language.
    relocalizeQuest(ctx_.state, ctx_.messages());
  }
  _log(result.message, result.ok ? LogKind::success : LogKind::error);
}

void CommandRouter::_cmdReset(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  // Case matters: "reset YES" only asks.
  const bool confirmed =
      !args.empty() && (args[0] == "--yes" || args[0] == "-y" || args[0] == "yes");
  if (!confirmed && !resetArmed_) {
    resetArmed_ = true;
    _log(msg("reset_confirm"), LogKind::warning);
    return;
  }
  // One write replaces the stored game by the new one, keeping the settings: it lands whole or
  // not at all, so a failure leaves the file and the game in play as they were. (A wipe followed
  // by a save could leave a file without a game when the second write fails.)
  GameState previous = std::exchange(ctx_.state, createDefaultState(ctx_.now(), *random_, msg));
  if (!ctx_.save().get()) {
    ctx_.state = std::move(previous);
    _log(msg("reset_failed"), LogKind::error);
    return;
  }
  ctx_.selectedSeed.reset();
  resetArmed_ = false;
  pending_.reset();
  ctx_.view = "garden";
  ctx_.log.clear();
  _log(msg("save_wiped"), LogKind::success);
}

}  // namespace hedgeloom
