// The Polish message catalog.
#include "core/l10n/messages.h"

namespace hedgeloom {

namespace {

// clang-format off
constexpr MessageEntry kPolish[] = {
    {"not_found",          "nie znaleziono: {cmd}"},
    {"view_garden",        "widok ogrodu"},
    {"cancelled",          "anulowano"},
    {"nothing_to_confirm", "nie ma czego potwierdzać"},
    {"confirm_hint_dig",   "kliknij przeszkodę ponownie · lub wpisz confirm (y) · cancel aby przerwać"},
    {"zoom_bad",           "zły zoom"},
    {"slot_required",      "wymagany slot (1-{max})"},
    {"slot_invalid",       "nieprawidłowy slot \"{raw}\""},
    {"dur_sec",            "{s}s"},
    {"dur_min_sec",        "{m}m{s}s"},
    {"dur_min",            "{m}m"},
    {"dur_hour_min",       "{h}h{m}m"},
    {"lang_status",        "język: {label} ({code}) · opcje: en pl"},
    {"lang_set",           "język → {label} ({code})"},
    {"lang_unknown",       "nieznany język \"{raw}\" — spróbuj: lang en|pl"},
};
// clang-format on

}  // namespace

// Exposes the Polish rows, from which forLang() builds the catalog that falls back to English.
// Keys and the names in braces stay untranslated: they must match what callers pass, since tr()
// leaves a placeholder it has no value for, so a renamed {label} would appear literally in the
// reply to `lang`.
std::span<const MessageEntry> polishMessages() {
  return kPolish;
}

}  // namespace hedgeloom
