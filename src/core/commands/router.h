// SPDX-License-Identifier: GPL-3.0-or-later
// The command router: trims, echoes and splits a line, settles confirmations, dispatches to
// handlers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command_context.h"
#include "core/util/random.h"

namespace hedgeloom {

using Args = std::vector<std::string>;

struct ShopEntry;

// What a command line did, as far as a front end needs to know.
struct CommandOutcome {
  // The command word the line ran, as the table spells it (an alias gives its word); empty when
  // the word was unknown.
  std::string_view command;
  // The line only showed a tab or one of its sub-tabs ("shop", "tools upgrades", "kitchen
  // counter"), as opposed to acting; a terminal prints that tab.
  bool openedView = false;
  // The word changes only the window (the zoom); a terminal says it has no effect there.
  bool windowOnly = false;
};

// Parses a plot number 1..plotCount into a 0-based index, or an error text.
SlotArg parseSlotArg(std::string_view text, int64_t plotCount);

class CommandRouter {
 public:
  // Every rule a command runs (harvest, digging, quests...) draws from `random`.
  // REQUIRES: `random` is set.
  CommandRouter(CommandContext& ctx, std::shared_ptr<Random> random)
      : ctx_(ctx), random_(std::move(random)) {}

  // Runs one command line, typed (echo) or produced by a click.
  CommandOutcome run(std::string_view line, bool echo = true);
  // The completed line, or none (several candidates are then listed in the log).
  std::optional<std::string> autocomplete(std::string_view line);

  CommandContext& ctx() { return ctx_; }
  // Every command word of the table, aliases included, in table order.
  static std::vector<std::string_view> commandWords();
  // The words Tab completion offers for a first piece, in the order it lists them.
  static std::vector<std::string_view> offeredWords();
  // The command word that a lowercased word or alias stands for, as the table spells it ("zoom"
  // for "size"), or empty when it is none.
  static std::string_view commandWord(std::string_view word);
  // Replaces the random source of the rules that commands run (harvest, digging, quests...).
  void setRandom(std::shared_ptr<Random> random) { random_ = std::move(random); }
  bool resetArmed() const { return resetArmed_; }
  bool hasPending() const { return pending_.has_value(); }

  // Market actions shared by the `buy` word and the views.
  // Buys `count` units of a plant or tool (as many as the credits pay for, at least one), or
  // through buyUpgrade the next tier of an upgrade; `id` may be an alias.
  // `preferView` ("shop" or "tools") is the tab to show after a purchase of that kind.
  void buyItem(std::optional<std::string> id, std::optional<std::string> preferView = std::nullopt,
               int64_t count = 1);
  // Buys the next tier of an upgrade; `id` may be an alias.
  void buyUpgrade(std::optional<std::string> id);

  // Chooses seed `id` (a plant id or the beehive) for planting by click and logs what a click on
  // an empty plot will now do. With `toggles`, choosing the seed already chosen clears the choice.
  void chooseSeed(const std::string& id, bool toggles);

 private:
  // A dig or blast waiting for "confirm".
  struct PendingConfirm {
    std::function<void()> action;
    int64_t slot = -1;
    bool blast = false;
  };

  using Handler = void (CommandRouter::*)(const Args&);
  // What a word does to a confirmation asked for before it: a dig waiting for "confirm" and an
  // armed reset.
  enum class Pending {
    dropped,   // both are forgotten (the pending dig silently)
    keepDig,   // a pending dig stays; an armed reset is forgotten
    kept,      // both stay
    confirms,  // the word confirms the pending dig
    cancels,   // the word cancels the pending dig
  };
  // What a word does besides its log lines.
  enum class Effect {
    acts,        // nothing more
    showsTab,    // shows a tab (or one of its sub-tabs) when its arguments ask for no action
    windowOnly,  // changes only the window
  };
  // Which of a route's words Tab completion offers.
  enum class Offer {
    word,  // the command word, not its aliases
    all,   // the word and its aliases
    none,  // nothing: the word works when typed but is kept out of sight
  };
  struct Route {
    std::vector<std::string_view> words;  // the word first, then its aliases
    Handler handler;
    Pending pending;
    Effect effect;
    Offer offer;
  };
  static const std::vector<Route>& routes();
  // The route of a lowercased command word or alias, or none.
  static const Route* routeFor(std::string_view word);

  void _log(std::string text, std::string_view kind);
  // Shows tab `view`: a line that does only this counts as having opened it.
  void _showView(std::string view);
  void _askConfirm(std::string message, std::function<void()> action, int64_t slot, bool blast);
  void _doConfirm();
  void _cancelPending(bool silent = false);
  SlotArg _parseSlot(std::string_view text) const;
  // The plots a care command acts on: the one its first argument names, or with no argument
  // every plot `wanted` accepts, in index order. Logs the error or the `noneKey` warning and
  // returns nothing when there is no plot to act on.
  using PlotFilter = std::function<bool(const PlotSlot&, int64_t)>;
  std::optional<std::vector<int64_t>> _plotTargets(const Args& args, const PlotFilter& wanted,
                                                   std::string_view noneKey);

  // Handlers, one per row of the command table.
  void _cmdConfirm(const Args& args);
  void _cmdCancel(const Args& args);
  void _cmdHelp(const Args& args);
  void _cmdShop(const Args& args);
  void _cmdTools(const Args& args);
  void _cmdForecast(const Args& args);
  void _cmdKitchen(const Args& args);
  void _cmdCook(const Args& args);
  void _cmdClaim(const Args& args);
  void _cmdServe(const Args& args);
  void _cmdBuy(const Args& args);
  void _cmdSell(const Args& args);
  void _cmdInv(const Args& args);
  void _cmdGarden(const Args& args);
  void _cmdStats(const Args& args);
  void _cmdWeather(const Args& args);
  void _cmdSoil(const Args& args);
  void _cmdQuest(const Args& args);
  void _cmdClear(const Args& args);
  void _cmdPlant(const Args& args);
  void _cmdDig(const Args& args);
  void _cmdHive(const Args& args);
  void _cmdWater(const Args& args);
  void _cmdFert(const Args& args);
  void _cmdSpray(const Args& args);
  void _cmdShoo(const Args& args);
  void _cmdHarvest(const Args& args);
  void _cmdZoom(const Args& args);
  void _cmdAuthor(const Args& args);
  void _cmdLang(const Args& args);
  void _cmdReset(const Args& args);
  void _cmdStealth(const Args& args);
  void _cmdNotify(const Args& args);
  // Says `messageKey` about the changed stealth settings (whoever runs the commands keeps them).
  void _stealthChanged(std::string_view messageKey);

  // ---- Helpers of the garden, market and dig commands ----
  // The lowercased id, or the id an alias ("water", "bees", ...) stands for; empty for none.
  static std::string _resolveBuyId(std::optional<std::string_view> text);
  // The count of a purchase at `args[at]` (1 when there is none); none, with the invalid quantity
  // logged, when it is not a whole number from 1 up.
  std::optional<int64_t> _buyCount(const Args& args, size_t at);
  // The display name of a shop row: the plant's or the tool's.
  static std::string _shopName(const ShopEntry& entry);
  // Sells every crop in stock, kind by kind.
  void _sellAllCrops();
  // Counts an event toward the quest and logs what it reports.
  void _questEvent(QuestEvent event);
  // Digs or blasts plot `index` once the player has confirmed it.
  void _runDig(int64_t index, bool blast);

  CommandContext& ctx_;
  bool resetArmed_ = false;
  std::optional<PendingConfirm> pending_;
  std::shared_ptr<Random> random_;
  std::string currentWord_;
  bool viewShown_ = false;  // set by _showView during the current line
};

}  // namespace hedgeloom
