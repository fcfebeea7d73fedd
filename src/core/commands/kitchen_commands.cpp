// SPDX-License-Identifier: GPL-3.0-or-later
// Kitchen commands: kitchen, cook, claim, serve.
#include <algorithm>
#include <string>

#include "core/commands/router.h"
#include "core/content/recipes.h"
#include "core/content/upgrade_effects.h"
#include "core/garden/quests.h"
#include "core/kitchen/cooking.h"
#include "core/kitchen/counter.h"
#include "core/kitchen/kitchen_upkeep.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// Turns typed kitchen words into calls on the cooking and counter rules, then logs what the rules
// answer and sets the view and kitchen mode. The main command passes its subcommands on with the
// first word removed, so "kitchen cook" and "cook" share one handler. Dish names are folded to
// recipe ids before the rules see them. Quest progress is counted only after the rule call has
// succeeded, and a burned dish claimed by its burner number does not count.
std::string withoutUnderscores(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
  return text;
}

// A typed dish name as a recipe id: case and "-" versus "_" do not matter, and the underscores
// may be left out altogether ("GardenStew", "garden-stew"). A name that matches no recipe comes
// back folded, for the rules to reject.
std::string matchRecipeName(std::string_view typed) {
  std::string folded = toLower(typed);
  std::replace(folded.begin(), folded.end(), '-', '_');
  if (findRecipe(folded)) return folded;
  const std::string bare = withoutUnderscores(folded);
  // "GardenStew" folds to "gardenstew" and misses the direct lookup; an id garden_stew stripped
  // here is also "gardenstew", so the id comes back with its underscore.
  for (const std::string& id : recipeIds()) {
    if (withoutUnderscores(id) == bare) return id;
  }
  return folded;
}

bool isDigits(std::string_view text) {
  // Empty text needs its own test, because find_first_not_of() also returns npos when there is
  // nothing to search.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Args rest(const Args& args) {
  // Without the guard, begin() + 1 would step past the end of an empty list.
  return args.empty() ? Args{} : Args(args.begin() + 1, args.end());
}

// Counts a kitchen event toward the active quest and logs what the quest says about it.
void feedQuest(CommandContext& ctx, Random& random, const std::string& kind, int64_t count) {
  QuestEvent event;
  event.kind = kind;
  event.count = count;
  for (GameLogLine& line : advanceQuest(ctx.state, event, ctx.now(), random)) {
    ctx.log.log(std::move(line.text), std::move(line.kind));
  }
}

}  // namespace

void CommandRouter::_cmdKitchen(const Args& args) {
  static const std::string_view counterWords[] = {"counter", "pantry", "customers", "sell", "s"};
  const std::string first = args.empty() ? std::string() : args.front();
  if (!args.empty() && std::find(std::begin(counterWords), std::end(counterWords), first) !=
                           std::end(counterWords)) {
    ctx_.kitchenMode = "counter";
    _showView("kitchen");
    _log(msg("header_counter"), LogKind::system);
    return;
  }
  // These return before the view is touched, so the subcommand alone decides what is shown.
  if (first == "cook" || first == "c") return _cmdCook(rest(args));
  if (first == "claim") return _cmdClaim(rest(args));
  if (first == "serve") return _cmdServe(rest(args));

  ctx_.kitchenMode = "cook";
  _showView("kitchen");
  const KitchenState& kitchen = ensureKitchen(ctx_.state, ctx_.now());
  _log(msg("header_kitchen"), LogKind::system);
  _log(msg("kitchen_status", {{"burners", static_cast<int64_t>(kitchen.burners.size())},
                              {"waiting", static_cast<int64_t>(kitchen.counter.customers.size())},
                              {"pct", cookSuccessPercent(ctx_.state)},
                              {"rep", ctx_.state.kitchenRep}}),
       LogKind::dim);
}

void CommandRouter::_cmdCook(const Args& args) {
  if (args.empty()) {
    ctx_.kitchenMode = "cook";
    // Set directly and not through _showView(), so run() reports no opened tab even when this was
    // reached as "kitchen cook".
    ctx_.view = "kitchen";
    _log(msg("cook_usage"), LogKind::dim);
    return;
  }
  const std::string id = matchRecipeName(args.front());
  // Mode and view change only once this succeeds; a refused dish leaves the player on the current
  // screen.
  ActionResult r = startCook(ctx_.state, id, ctx_.now());
  if (!r.ok) {
    _log(r.error.value_or(""), LogKind::error);
    return;
  }
  _log(r.message.value_or(""), LogKind::success);
  ctx_.kitchenMode = "cook";
  ctx_.view = "kitchen";
}

void CommandRouter::_cmdClaim(const Args& args) {
  const TimeMs now = ctx_.now();
  ensureKitchen(ctx_.state, now);
  if (!args.empty() && args.front() != "all") {
    // Plain decimal digits, as plot numbers: a sign is no burner number, and a number too long to
    // hold is simply no burner there is.
    const std::string& word = args.front();
    const bool digits = word.find_first_not_of("0123456789") == std::string::npos;
    const std::optional<int64_t> n = digits ? parseInt(word) : std::nullopt;
    // Only non-digits and zero get the usage text. A number too long for parseInt() leaves n empty
    // and goes on to the claim.
    if (!digits || (n && *n < 1)) {
      _log(msg("claim_usage"), LogKind::error);
      return;
    }
    // Burners are typed from 1 and indexed from 0, so "claim 2" asks for index 1.
    ClaimResult r = claimBurner(ctx_.state, n ? *n - 1 : kInt64Max, now, *random_);
    if (!r.ok) {
      _log(r.error.value_or(""), LogKind::error);
      return;
    }
    const bool burned = r.details.burned;
    _log(r.message.value_or(""), burned ? LogKind::warning : LogKind::success);
    // A burned dish is still a successful claim that empties into the log, but it earns no quest
    // progress.
    if (!burned) feedQuest(ctx_, *random_, "cook", 1);
    return;
  }

  ClaimReadyResult c = claimReady(ctx_.state, now, *random_);
  for (GameLogLine& line : c.lines) _log(std::move(line.text), line.kind);
  // One event carries the whole count; when nothing was claimed the quest is left alone.
  if (c.claimed > 0) feedQuest(ctx_, *random_, "cook", c.claimed);
}

void CommandRouter::_cmdServe(const Args& args) {
  const TimeMs now = ctx_.now();
  ensureKitchen(ctx_.state, now);
  const std::string a = args.empty() ? std::string() : toLower(args.front());

  ServeResult r;
  if (a.empty() || a == "next" || a == "any") {
    r = serveNext(ctx_.state, now);
  } else if (isDigits(a)) {
    // A number too long to read is no customer's number either.
    const int64_t number = parseInt(a).value_or(0);
    // "3" becomes index 2, while "0" and an unreadable number both become -1, which is left to
    // serveCustomer() to answer.
    r = serveCustomer(ctx_.state, number - 1, now);
  } else {
    r = serveNext(ctx_.state, now, matchRecipeName(a));
  }

  // Unlike cooking, the counter is opened before the result is checked, so a refusal is shown
  // there too.
  ctx_.kitchenMode = "counter";
  ctx_.view = "kitchen";
  if (!r.ok) {
    _log(r.error.value_or(""), LogKind::error);
    return;
  }
  const bool tipped = r.details.tip >= 1;
  _log(r.message.value_or(""), tipped ? LogKind::warning : LogKind::success);
  if (r.details.leveled) {
    _log(msg("level_up", {{"level", r.details.level}}), LogKind::warning);
  }
  feedQuest(ctx_, *random_, "serve", 1);
}

}  // namespace hedgeloom
