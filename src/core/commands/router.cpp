// SPDX-License-Identifier: GPL-3.0-or-later
// The router's machinery: the command table, echo, confirmations and slot parsing.
#include "core/commands/router.h"

#include "core/l10n/l10n.h"
#include "core/util/text.h"

namespace hedgeloom {

SlotArg parseSlotArg(std::string_view text, int64_t plotCount) {
  if (text.empty()) return {-1, msg("slot_required", {{"max", plotCount}})};
  std::optional<int64_t> k;
  // Plain decimal digits only: signs and other notations are not plot numbers.
  if (text.find_first_not_of("0123456789") == std::string_view::npos) k = parseInt(text);
  if (k && *k >= 1 && *k <= plotCount) return {*k - 1, std::nullopt};
  return {-1, msg("slot_invalid", {{"raw", std::string(text)}})};
}

const std::vector<CommandRouter::Route>& CommandRouter::routes() {
  // First match wins. Aliases are whole, lowercased command words.
  // clang-format off
  static const std::vector<Route> table = {
      {{"confirm", "y", "yes"},               &CommandRouter::_cmdConfirm,  Pending::confirms},
      {{"cancel", "n", "no"},                 &CommandRouter::_cmdCancel,   Pending::cancels},
      {{"help", "?"},                         &CommandRouter::_cmdHelp},
      {{"shop", "store", "apt"},              &CommandRouter::_cmdShop,     Pending::dropped, true},
      {{"tools", "tool", "gear"},             &CommandRouter::_cmdTools,    Pending::dropped, true},
      {{"forecast", "weathercal"},            &CommandRouter::_cmdForecast},
      {{"kitchen"},                           &CommandRouter::_cmdKitchen,  Pending::dropped, true},
      {{"cook", "recipe"},                    &CommandRouter::_cmdCook},
      {{"claim"},                             &CommandRouter::_cmdClaim},
      {{"serve", "order"},                    &CommandRouter::_cmdServe},
      {{"buy"},                               &CommandRouter::_cmdBuy},
      {{"sell"},                              &CommandRouter::_cmdSell},
      {{"inv", "inventory", "i"},             &CommandRouter::_cmdInv},
      {{"garden", "field"},                   &CommandRouter::_cmdGarden,   Pending::dropped, true},
      {{"stats", "status", "ls", "ps"},       &CommandRouter::_cmdStats},
      {{"weather"},                           &CommandRouter::_cmdWeather},
      {{"soil", "dirt", "ground"},            &CommandRouter::_cmdSoil},
      {{"quest", "quests", "contract"},       &CommandRouter::_cmdQuest},
      {{"clear", "cls"},                      &CommandRouter::_cmdClear},
      {{"plant", "p"},                        &CommandRouter::_cmdPlant},
      {{"dig", "rm"},                         &CommandRouter::_cmdDig,      Pending::keepDig},
      {{"hive", "beehive", "ul"},             &CommandRouter::_cmdHive},
      {{"water", "w"},                        &CommandRouter::_cmdWater},
      {{"fert", "fertilizer", "f"},           &CommandRouter::_cmdFert},
      {{"spray", "pest"},                     &CommandRouter::_cmdSpray},
      {{"shoo", "hand", "swat"},              &CommandRouter::_cmdShoo},
      {{"harvest", "h", "crop"},              &CommandRouter::_cmdHarvest},
      {{"zoom", "scale", "appsize", "size"},  &CommandRouter::_cmdZoom},
      {{"author", "about"},                   &CommandRouter::_cmdAuthor},
      {{"lang", "language", "język"},         &CommandRouter::_cmdLang},
      {{"reset", "wipe", "newgame"},          &CommandRouter::_cmdReset,    Pending::kept},
      {{"stealth"},                           &CommandRouter::_cmdStealth},
      {{"notify"},                            &CommandRouter::_cmdNotify},
  };
  // clang-format on
  return table;
}

const CommandRouter::Route* CommandRouter::routeFor(std::string_view word) {
  for (const Route& route : routes()) {
    for (std::string_view alias : route.words) {
      if (alias == word) return &route;
    }
  }
  return nullptr;
}

std::string_view CommandRouter::commandWord(std::string_view word) {
  const Route* route = routeFor(word);
  return route ? route->words.front() : std::string_view();
}

CommandOutcome CommandRouter::run(std::string_view line, bool echo) {
  const std::string trimmed = trim(line);
  if (trimmed.empty()) return {};
  if (echo) _log("$ " + trimmed, LogKind::cmd);

  std::vector<std::string> pieces = splitWords(trimmed);
  const std::string word = toLower(pieces.front());
  const Args args(pieces.begin() + 1, pieces.end());

  const Route* route = routeFor(word);
  switch (route ? route->pending : Pending::dropped) {
    case Pending::confirms:
      resetArmed_ = false;
      _doConfirm();
      return {};
    case Pending::cancels:
      resetArmed_ = false;
      _cancelPending();
      return {};
    case Pending::dropped:
      if (pending_) _cancelPending(true);
      resetArmed_ = false;
      break;
    case Pending::keepDig:
      resetArmed_ = false;
      break;
    case Pending::kept:
      break;
  }
  if (!route) {
    _log(msg("not_found", {{"cmd", word}}), LogKind::error);
    return {};
  }
  currentWord_ = word;
  viewShown_ = false;
  (this->*route->handler)(args);
  return CommandOutcome{.command = route->words.front(),
                        .openedView = route->opensView && viewShown_};
}

std::vector<std::string_view> CommandRouter::commandWords() {
  std::vector<std::string_view> words;
  for (const Route& route : routes())
    words.insert(words.end(), route.words.begin(), route.words.end());
  return words;
}

std::optional<int64_t> CommandRouter::pendingSlot() const {
  if (!pending_) return std::nullopt;
  return pending_->slot;
}

void CommandRouter::_log(std::string text, std::string_view kind) {
  ctx_.log.log(std::move(text), std::string(kind));
}

void CommandRouter::_showView(std::string view) {
  ctx_.view = std::move(view);
  viewShown_ = true;
}

void CommandRouter::_askConfirm(std::string message, std::function<void()> action, int64_t slot,
                                bool blast) {
  pending_ = PendingConfirm{std::move(action), "dig", slot, blast};
  _log(std::move(message), LogKind::warning);
  _log(msg("confirm_hint_dig"), LogKind::dim);
}

void CommandRouter::_doConfirm() {
  if (!pending_) {
    _log(msg("nothing_to_confirm"), LogKind::dim);
    return;
  }
  auto action = std::move(pending_->action);
  pending_.reset();
  if (action) action();
}

void CommandRouter::_cancelPending(bool silent) {
  if (pending_ && !silent) _log(msg("cancelled"), LogKind::dim);
  pending_.reset();
}

SlotArg CommandRouter::_parseSlot(std::string_view text) const {
  return parseSlotArg(text, static_cast<int64_t>(ctx_.state.slots.size()));
}

void CommandRouter::_cmdConfirm(const Args&) {
  _doConfirm();
}
void CommandRouter::_cmdCancel(const Args&) {
  _cancelPending();
}

void CommandRouter::_cmdBuy(const Args& args) {
  // "buy grass 10": a count after the id, a whole number from 1 up.
  std::optional<int64_t> count = 1;
  if (args.size() > 1) count = parseInt(args[1]);
  if (!count || *count < 1) {
    _log(msg("invalid_quantity"), LogKind::error);
    return;
  }
  buyItem(args.empty() ? std::nullopt : std::optional<std::string>(toLower(args.front())),
          std::nullopt, *count);
}

void CommandRouter::_cmdGarden(const Args&) {
  _showView("garden");
  _log(msg("view_garden"), LogKind::dim);
}

void CommandRouter::_cmdClear(const Args&) {
  ctx_.log.clear();
}

}  // namespace hedgeloom
