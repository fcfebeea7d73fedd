// The English message catalog.
#include "core/l10n/messages.h"

namespace hedgeloom {

namespace {

// clang-format off
constexpr MessageEntry kEnglish[] = {
    {"not_found",          "not found: {cmd}"},
    {"view_garden",        "garden view"},
    {"cancelled",          "cancelled"},
    {"nothing_to_confirm", "nothing to confirm"},
    {"confirm_hint_dig",   "click obstacle again · or type confirm (y) · cancel to abort"},
    {"zoom_bad",           "bad zoom"},
    {"slot_required",      "slot required (1-{max})"},
    {"slot_invalid",       "invalid slot \"{raw}\""},
    {"dur_sec",            "{s}s"},
    {"dur_min_sec",        "{m}m{s}s"},
    {"dur_min",            "{m}m"},
    {"dur_hour_min",       "{h}h{m}m"},
    {"lang_status",        "language: {label} ({code}) · options: en pl"},
    {"lang_set",           "language → {label} ({code})"},
    {"lang_unknown",       "unknown language \"{raw}\" — try: lang en|pl"},
};
// clang-format on

}  // namespace

// Exposes the English rows as a span over a constant array that lives as long as the program,
// which GameMessages needs because it stores views of the keys and texts instead of copies. These
// rows also back the Polish catalog: a key absent there is looked up here before the bare key is
// shown.
std::span<const MessageEntry> englishMessages() {
  return kEnglish;
}

}  // namespace hedgeloom
