// SPDX-License-Identifier: GPL-3.0-or-later
// The router's machinery: the command table, echo, confirmations and slot parsing.
#include "core/commands/router.h"

#include "core/l10n/l10n.h"
#include "core/util/text.h"

namespace hedgeloom {

// Turns a typed line into one handler call and keeps what outlives that line: the action awaiting
// confirmation and the armed reset. run() finds the first word in the route table, lets the
// route's policy settle the waiting action, then calls the handler. Handlers change the shared
// context and log their answers; _showView() also sets the flag from which run() tells whether a
// tab was opened. The word lists read the same table, so dispatch and completion can't drift
// apart. Plot numbers are typed from 1 and returned from 0, with -1 beside an error.
SlotArg parseSlotArg(std::string_view text, int64_t plotCount) {
  if (text.empty()) return {-1, msg("slot_required", {{"max", plotCount}})};
  std::optional<int64_t> k;
  // Plain decimal digits only: signs and other notations are not plot numbers.
  if (text.find_first_not_of("0123456789") == std::string_view::npos) k = parseInt(text);
  // With 9 plots "9" gives index 8, while "0", "10" and a number too long to read all get the
  // error below.
  if (k && *k >= 1 && *k <= plotCount) return {*k - 1, std::nullopt};
  return {-1, msg("slot_invalid", {{"raw", std::string(text)}})};
}

// The table is a static local, built on the first call and kept until the program ends, so the row
// pointers from routeFor() stay valid.
const std::vector<CommandRouter::Route>& CommandRouter::routes() {
  // First match wins. Aliases are whole, lowercased command words. The rows are in the order Tab
  // completion lists the words; "stealth" and "notify" are never offered, so that a glance at
  // the prompt does not show that the game can hide.
  using R = CommandRouter;
  using P = Pending;
  using E = Effect;
  using O = Offer;
  // clang-format off
  static const std::vector<Route> table = {
      {{"plant", "p"},                       &R::_cmdPlant,    P::dropped,  E::acts,       O::word},
      {{"dig", "rm"},                        &R::_cmdDig,      P::keepDig,  E::acts,       O::word},
      {{"hive", "beehive", "ul"},            &R::_cmdHive,     P::dropped,  E::acts,       O::word},
      {{"confirm", "y", "yes"},              &R::_cmdConfirm,  P::confirms, E::acts,       O::word},
      {{"cancel", "n", "no"},                &R::_cmdCancel,   P::cancels,  E::acts,       O::word},
      {{"water", "w"},                       &R::_cmdWater,    P::dropped,  E::acts,       O::word},
      {{"fert", "fertilizer", "f"},          &R::_cmdFert,     P::dropped,  E::acts,       O::word},
      {{"spray", "pest"},                    &R::_cmdSpray,    P::dropped,  E::acts,       O::word},
      {{"shoo", "hand", "swat"},             &R::_cmdShoo,     P::dropped,  E::acts,       O::word},
      {{"harvest", "h", "crop"},             &R::_cmdHarvest,  P::dropped,  E::acts,       O::word},
      {{"shop", "store", "apt"},             &R::_cmdShop,     P::dropped,  E::showsTab,   O::word},
      {{"tools", "tool", "gear"},            &R::_cmdTools,    P::dropped,  E::showsTab,   O::word},
      {{"kitchen"},                          &R::_cmdKitchen,  P::dropped,  E::showsTab,   O::word},
      {{"cook", "recipe"},                   &R::_cmdCook,     P::dropped,  E::acts,       O::word},
      {{"claim"},                            &R::_cmdClaim,    P::dropped,  E::acts,       O::word},
      {{"serve", "order"},                   &R::_cmdServe,    P::dropped,  E::acts,       O::word},
      {{"sell"},                             &R::_cmdSell,     P::dropped,  E::acts,       O::word},
      {{"buy"},                              &R::_cmdBuy,      P::dropped,  E::acts,       O::word},
      {{"inv", "inventory", "i"},            &R::_cmdInv,      P::dropped,  E::acts,       O::word},
      {{"garden", "field"},                  &R::_cmdGarden,   P::dropped,  E::showsTab,   O::word},
      {{"stats", "status", "ls", "ps"},      &R::_cmdStats,    P::dropped,  E::acts,       O::word},
      {{"weather"},                          &R::_cmdWeather,  P::dropped,  E::acts,       O::word},
      {{"forecast", "weathercal"},           &R::_cmdForecast, P::dropped,  E::acts,       O::word},
      {{"soil", "dirt", "ground"},           &R::_cmdSoil,     P::dropped,  E::acts,       O::word},
      {{"quest", "quests", "contract"},      &R::_cmdQuest,    P::dropped,  E::acts,       O::word},
      {{"zoom", "scale", "appsize", "size"}, &R::_cmdZoom,     P::dropped,  E::windowOnly, O::word},
      {{"lang", "language", "język"},        &R::_cmdLang,     P::dropped,  E::acts,       O::word},
      {{"author", "about"},                  &R::_cmdAuthor,   P::dropped,  E::acts,       O::all},
      {{"reset", "wipe", "newgame"},         &R::_cmdReset,    P::kept,     E::acts,       O::word},
      {{"clear", "cls"},                     &R::_cmdClear,    P::dropped,  E::acts,       O::word},
      {{"help", "?"},                        &R::_cmdHelp,     P::dropped,  E::acts,       O::word},
      {{"stealth"},                          &R::_cmdStealth,  P::dropped,  E::acts,       O::none},
      {{"notify"},                           &R::_cmdNotify,   P::dropped,  E::acts,       O::none},
  };
  // clang-format on
  return table;
}

// Compares exactly, so the caller must lowercase the word first. Returns nullptr for a word in no
// row.
const CommandRouter::Route* CommandRouter::routeFor(std::string_view word) {
  for (const Route& route : routes()) {
    for (std::string_view alias : route.words) {
      if (alias == word) return &route;
    }
  }
  return nullptr;
}

// Maps an alias to the first word of its row, "rm" to "dig", and gives an empty view for an
// unknown word.
std::string_view CommandRouter::commandWord(std::string_view word) {
  const Route* route = routeFor(word);
  return route ? route->words.front() : std::string_view();
}

CommandOutcome CommandRouter::run(std::string_view line, bool echo) {
  const std::string trimmed = trim(line);
  // A blank line ends here, before the waiting action is looked at, so pressing Enter neither
  // confirms nor cancels it.
  if (trimmed.empty()) return {};
  if (echo) _log("$ " + trimmed, LogKind::cmd);

  std::vector<std::string> pieces = splitWords(trimmed);
  const std::string word = toLower(pieces.front());
  // Only the command word is lowercased; arguments keep their case for the handlers to fold where
  // they need to.
  const Args args(pieces.begin() + 1, pieces.end());

  const Route* route = routeFor(word);
  // An unknown word counts as dropped, so a mistyped command also discards the waiting action.
  switch (route ? route->pending : Pending::dropped) {
    case Pending::confirms:
      resetArmed_ = false;
      // Confirm and cancel are settled right here and return an empty outcome, without naming a
      // command.
      _doConfirm();
      return {};
    case Pending::cancels:
      resetArmed_ = false;
      _cancelPending();
      return {};
    case Pending::dropped:
      // Silent, because the player has moved on to another command and did not ask to cancel.
      if (pending_) _cancelPending(true);
      resetArmed_ = false;
      break;
    case Pending::keepDig:
      // The waiting action survives for the dig handler to see, while an armed reset does not.
      resetArmed_ = false;
      break;
    case Pending::kept:
      // The one case that leaves resetArmed_ alone, so the reset handler can still find it set by
      // an earlier reset.
      break;
  }
  if (!route) {
    _log(msg("not_found", {{"cmd", word}}), LogKind::error);
    return {};
  }
  currentWord_ = word;
  // Cleared before each handler, or a tab opened by an earlier command would be reported again.
  viewShown_ = false;
  (this->*route->handler)(args);
  // The command is reported by its row's first word, not by the alias typed. An opened tab needs
  // both the route's effect and a _showView() call: "shop buy grass" is on a tab route, but
  // buyItem() sets the view directly, so it is not reported as opening one.
  return CommandOutcome{.command = route->words.front(),
                        .openedView = route->effect == Effect::showsTab && viewShown_,
                        .windowOnly = route->effect == Effect::windowOnly};
}

// Lists every alias of every row, including the words completion never offers.
std::vector<std::string_view> CommandRouter::commandWords() {
  std::vector<std::string_view> words;
  for (const Route& route : routes())
    words.insert(words.end(), route.words.begin(), route.words.end());
  return words;
}

// Follows each row's offer setting: "dig" is listed without "rm", but "author" and "about" both
// appear.
std::vector<std::string_view> CommandRouter::offeredWords() {
  std::vector<std::string_view> words;
  for (const Route& route : routes()) {
    switch (route.offer) {
      case Offer::word:
        words.push_back(route.words.front());
        break;
      case Offer::all:
        words.insert(words.end(), route.words.begin(), route.words.end());
        break;
      case Offer::none:
        break;
    }
  }
  return words;
}

void CommandRouter::_log(std::string text, std::string_view kind) {
  ctx_.log.log(std::move(text), std::string(kind));
}

// Handlers use this when the command's purpose is to open a tab; writing ctx_.view alone changes
// the view without telling run().
void CommandRouter::_showView(std::string view) {
  ctx_.view = std::move(view);
  viewShown_ = true;
}

void CommandRouter::_askConfirm(std::string message, std::function<void()> action, int64_t slot,
                                bool blast) {
  // Replaces any action already waiting, so there is at most one to confirm. The slot and blast
  // flag are stored beside it to describe what was asked.
  pending_ = PendingConfirm{std::move(action), slot, blast};
  _log(std::move(message), LogKind::warning);
  _log(msg("confirm_hint_dig"), LogKind::dim);
}

void CommandRouter::_doConfirm() {
  if (!pending_) {
    _log(msg("nothing_to_confirm"), LogKind::dim);
    return;
  }
  // The action is moved out and the slot cleared before the call, so an action that asks for a new
  // confirmation does not have it wiped afterwards.
  auto action = std::move(pending_->action);
  pending_.reset();
  if (action) action();
}

void CommandRouter::_cancelPending(bool silent) {
  // With nothing waiting this logs nothing, even when not silent.
  if (pending_ && !silent) _log(msg("cancelled"), LogKind::dim);
  pending_.reset();
}

SlotArg CommandRouter::_parseSlot(std::string_view text) const {
  // The upper bound is the number of slots at this moment, so it follows the garden when that
  // changes.
  return parseSlotArg(text, static_cast<int64_t>(ctx_.state.slots.size()));
}

void CommandRouter::_cmdConfirm(const Args&) {
  _doConfirm();
}
void CommandRouter::_cmdCancel(const Args&) {
  _cancelPending();
}

void CommandRouter::_cmdBuy(const Args& args) {
  // "buy grass 10": a count after the id.
  const std::optional<int64_t> count = _buyCount(args, 1);
  if (!count) return;
  // The count has been accepted by now, so a bad one buys nothing. No preferred view is given,
  // which keeps the player on the current screen.
  buyItem(args.empty() ? std::nullopt : std::optional<std::string>(toLower(args.front())),
          std::nullopt, *count);
}

void CommandRouter::_cmdGarden(const Args&) {
  _showView("garden");
  _log(msg("view_garden"), LogKind::dim);
}

void CommandRouter::_cmdClear(const Args&) {
  // The echoed command line goes too, as run() logs it before calling the handler.
  ctx_.log.clear();
}

}  // namespace hedgeloom
