// SPDX-License-Identifier: GPL-3.0-or-later
// The screen reader's news: new log lines and what became ready, said in words.
#include "present/spoken_news.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/commands/command_context.h"
#include "core/garden/farmer.h"
#include "core/garden/grow.h"
#include "core/l10n/l10n.h"
#include "core/l10n/messages.h"
#include "present/spoken_text.h"
#include "present/tab_text.h"

namespace hedgeloom {

namespace {

// Appends `line` to `said` as a sentence of its own, so the reader pauses between lines.
void appendSentence(std::string& said, const std::string& line) {
  if (line.empty()) return;
  if (!said.empty()) {
    const char last = said.back();
    // A line that already ends in a pausing mark gets no second one: "a" then "b" gives "a. b",
    // but "a!" then "b" gives "a! b".
    if (last != '.' && last != '!' && last != '?' && last != ':') said += '.';
    said += ' ';
  }
  said += line;
}

// "3", "3 and 5", "3, 5 and 9".
std::string numberList(const std::set<int64_t>& indices, const GameMessages& msg) {
  // The set must not be empty, since front() is read below. Its ordering is what makes the numbers
  // ascend.
  std::vector<std::string> numbers;
  for (const int64_t index : indices) numbers.push_back(std::to_string(index + 1));
  std::string head = numbers.front();
  // Stops before the last number, which the message adds: for 3, 5 and 9 the head becomes "3, 5"
  // and the last is 9.
  for (size_t i = 1; i + 1 < numbers.size(); ++i) head += ", " + numbers[i];
  if (numbers.size() == 1) return head;
  return msg("a11y_list_and", {{"list", head}, {"last", numbers.back()}});
}

std::set<int64_t> readyPlotsOf(const CommandContext& ctx, const std::vector<PlotGrowth>& growth) {
  std::set<int64_t> ready;
  const TimeMs now = ctx.now();
  // Slots and growth are matched by index, so the loop ends at the shorter of the two.
  for (size_t i = 0; i < ctx.state.slots.size() && i < growth.size(); ++i) {
    const PlotSlot& slot = ctx.state.slots[i];
    if (slot.type == SlotType::plant && slotProgress(slot, growth[i], now) >= 1.0) {
      ready.insert(static_cast<int64_t>(i));
    }
  }
  return ready;
}

// The log's new lines, each said in words; the typed commands' echo left out.
std::string newLines(LogFollower& follower, const CommandContext& ctx) {
  const GameMessages& msg = ctx.messages();
  std::string said;
  const int64_t level = farmerLevel(ctx.state);
  for (const LogLine& line : follower.takeNew()) {
    // The echo has already been taken from the follower here, so skipping it drops it for good.
    if (line.kind == LogKind::cmd) continue;
    appendSentence(said, spokenText(line.text, msg, level));
  }
  return said;
}

}  // namespace

// Sets the baseline that later looks compare with. Without it, plots and dishes ready before the
// start would be announced as new.
SpokenNews::SpokenNews(const CommandContext& ctx, bool fromStart) : follower_(ctx.log) {
  if (!fromStart) follower_.skipToEnd();
  const std::vector<PlotGrowth> growth = fieldGrowth(ctx.state);
  readyPlots_ = readyPlotsOf(ctx, growth);
  readyDishes_ = readyCounts(ctx.state, ctx.now(), growth).dishes;
}

void SpokenNews::lookAtReady(const CommandContext& ctx, const std::vector<PlotGrowth>& growth) {
  const std::set<int64_t> ready = readyPlotsOf(ctx, growth);
  // A plot harvested before it was said is no news any more.
  std::erase_if(gathered_, [&](int64_t index) { return !ready.contains(index); });
  for (const int64_t index : ready) {
    // Ready at the last look too, so it was either said already or is still waiting in gathered_.
    if (readyPlots_.contains(index)) continue;
    // Only the first plot starts the clock; later ones join without extending it. Plots seen ripe
    // at 1000 and 3000 ms are both due at 5000.
    if (gathered_.empty()) gatheredSince_ = ctx.now();
    gathered_.insert(index);
  }
  if (gathered_.empty()) gatheredSince_.reset();
  // Replaced rather than merged, so a plot that is harvested and ripens again counts as new.
  readyPlots_ = ready;
  const int64_t dishes = readyCounts(ctx.state, ctx.now(), growth).dishes;
  // Holds the full number of finished dishes, not the rise: going from 1 to 3 announces 3. A fall
  // only lowers the baseline.
  if (dishes > readyDishes_) newDishes_ = dishes;
  readyDishes_ = dishes;
}

std::string SpokenNews::readySaid(const GameMessages& msg) {
  std::string said;
  if (!gathered_.empty()) {
    said = gathered_.size() == 1
               ? msg("a11y_ready_plot", {{"n", *gathered_.begin() + 1}})
               : msg("a11y_ready_plot_list", {{"list", numberList(gathered_, msg)}});
  }
  if (newDishes_ > 0) {
    if (!said.empty()) said += ", ";
    said += msgFor(msg, "ready_dishes", newDishes_, {{"n", newDishes_}});
  }
  // Cleared only after the text is built, so the same plots and dishes are not said twice.
  gathered_.clear();
  gatheredSince_.reset();
  newDishes_ = 0;
  return said;
}

std::optional<TimeMs> SpokenNews::gatheredDue() const {
  if (!gatheredSince_) return std::nullopt;
  return *gatheredSince_ + kGatherMs;
}

std::optional<std::string> SpokenNews::take(const CommandContext& ctx) {
  return take(ctx, fieldGrowth(ctx.state));
}

std::optional<std::string> SpokenNews::take(const CommandContext& ctx,
                                            const std::vector<PlotGrowth>& growth) {
  // Returns before the follower is read, so lines logged while paused are left for summary to
  // collect.
  if (paused_) return std::nullopt;
  std::string said = newLines(follower_, ctx);
  lookAtReady(ctx, growth);
  // Dishes are few and said at once; ripe plots wait for their neighbours in time.
  const bool plotsDue = gatheredSince_ && ctx.now() >= *gatheredSince_ + kGatherMs;
  if (plotsDue || newDishes_ > 0) {
    std::set<int64_t> later;
    // When only dishes are due, the waiting plots are set aside, because readySaid would say and
    // forget them too.
    if (!plotsDue) std::swap(later, gathered_);
    const std::optional<TimeMs> since = gatheredSince_;
    appendSentence(said, readySaid(ctx.messages()));
    if (!later.empty()) {
      gathered_ = std::move(later);
      // Puts back the old start time, so a dish notice does not make the plots wait longer.
      gatheredSince_ = since;
    }
  }
  if (said.empty()) return std::nullopt;
  return said;
}

void SpokenNews::pause() {
  paused_ = true;
}

std::optional<std::string> SpokenNews::summary(const CommandContext& ctx) {
  return summary(ctx, fieldGrowth(ctx.state));
}

std::optional<std::string> SpokenNews::summary(const CommandContext& ctx,
                                               const std::vector<PlotGrowth>& growth) {
  // Only the first call after a pause gets past this; a repeated one gives none.
  if (!paused_) return std::nullopt;
  paused_ = false;
  const GameMessages& msg = ctx.messages();
  // Each line once, however often it came (the weather turning back and forth).
  std::vector<std::string> lines;
  const int64_t level = farmerLevel(ctx.state);
  for (const LogLine& line : follower_.takeNew()) {
    if (line.kind == LogKind::cmd) continue;
    std::string said = spokenText(line.text, msg, level);
    // Searching the kept lines drops repeats while leaving first occurrences in order, which a
    // sorted set would lose.
    if (!said.empty() && std::find(lines.begin(), lines.end(), said) == lines.end()) {
      lines.push_back(std::move(said));
    }
  }
  std::string news;
  for (const std::string& line : lines) appendSentence(news, line);
  // The baseline still dates from the last look before the pause, so this finds what ripened
  // meanwhile and is still unharvested. The notice follows at once, without the gathering delay.
  lookAtReady(ctx, growth);
  const std::string ready = readySaid(msg);
  // Only log news gets the "while hidden" wording; what is ready now follows as its own sentence.
  std::string said = news.empty() ? std::string() : msg("a11y_while_hidden", {{"news", news}});
  appendSentence(said, ready);
  if (said.empty()) return std::nullopt;
  return said;
}

std::string spokenTab(const CommandContext& ctx) {
  // Wide enough that no row is cut short.
  constexpr int kSpokenColumns = 400;
  const int64_t level = farmerLevel(ctx.state);
  std::string said;
  for (const std::string& row : tabTextRows(ctx, kSpokenColumns)) {
    appendSentence(said, spokenText(row, ctx.messages(), level));
  }
  return said;
}

}  // namespace hedgeloom
