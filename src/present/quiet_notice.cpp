// SPDX-License-Identifier: GPL-3.0-or-later
// The quiet notifications' counts, pace and wording.
#include "present/quiet_notice.h"

#include "core/l10n/messages.h"

namespace hedgeloom {

// Reduces the game state to two counts and decides from call to call whether a rise in them
// deserves a desktop notification. QuietNotices::next compares the counts with those of its
// previous call, keeps an unsent rise pending and words the message through quietNoticeText.
QuietCounts quietCounts(const GameState& state, TimeMs now) {
  const ReadyCounts ready = readyCounts(state, now);
  return {.done = ready.plots + ready.dishes,
          .queued = static_cast<int64_t>(state.kitchen.counter.customers.size())};
}

std::optional<std::string> QuietNotices::next(const QuietCounts& counts, TimeMs now, bool allowed,
                                              AppLang lang) {
  const bool rose = counts.done > seen_.done || counts.queued > seen_.queued;
  // Stored before any return, so a rise that comes while not allowed is dropped and not told
  // later.
  seen_ = counts;
  if (!allowed) {
    pending_ = false;
    return std::nullopt;
  }
  pending_ = pending_ || rose;
  if (!pending_ || (counts.done == 0 && counts.queued == 0)) {
    pending_ = false;
    return std::nullopt;
  }
  // pending_ stays set here, so a later call can still send. The second test lets a clock that was
  // set back send at once.
  if (lastSentAt_ && now - *lastSentAt_ < kQuietNoticeGapMs && now >= *lastSentAt_) {
    return std::nullopt;
  }
  pending_ = false;
  lastSentAt_ = now;
  return quietNoticeText(counts, counts.done > 0, counts.queued > 0, lang);
}

std::string quietNoticeText(const QuietCounts& counts, bool told_done, bool told_queued,
                            AppLang lang) {
  const GameMessages& m = GameMessages::forLang(lang);
  std::string text;
  if (told_done) {
    text = m.call(pluralKey("pm_jobs_done", counts.done, lang), {{"n", counts.done}});
  }
  if (told_queued) {
    std::string queued =
        m.call(pluralKey("pm_queued", counts.queued, lang), {{"n", counts.queued}});
    // One "pm:" at the front is enough.
    if (!text.empty()) queued = ", " + queued.substr(queued.find(' ') + 1);
    text += queued;
  }
  return text;
}

}  // namespace hedgeloom
