// SPDX-License-Identifier: GPL-3.0-or-later
// Message lookup with fallback and placeholder filling.
#include "core/l10n/messages.h"

#include <charconv>

namespace hedgeloom {

// Turns a message key and named values into finished text. MsgValue renders numbers to strings up
// front, call() finds the template through raw(), and tr() fills it. forLang() builds both
// catalogs once, English first because the Polish one keeps a pointer to it as fallback.
MsgValue::MsgValue(double value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  text_ = ec == std::errc() ? std::string(buf, ptr) : std::to_string(value);
}

std::string tr(std::string_view templ, const MsgArgs& values) {
  std::string out(templ);
  // Each value gets its own pass over the previous result, so a placeholder inside inserted text
  // is filled if its name comes later in `values`.
  for (const auto& [name, value] : values) {
    const std::string needle = "{" + name + "}";
    const std::string& repl = value.text();
    std::string next;
    next.reserve(out.size());
    size_t pos = 0;
    while (true) {
      size_t hit = out.find(needle, pos);
      if (hit == std::string::npos) break;
      next.append(out, pos, hit - pos);
      next += repl;
      // Resuming after the match keeps a value that contains its own placeholder from being
      // expanded endlessly.
      pos = hit + needle.size();
    }
    next.append(out, pos, std::string::npos);
    out = std::move(next);
  }
  return out;
}

std::string pluralKey(std::string_view base, int64_t n, AppLang lang) {
  const char* form = "many";
  if (n == 1) {
    form = "one";
  } else if (lang == AppLang::pl) {
    const int64_t units = n % 10;
    const int64_t tens = n % 100;
    // 22 gives units 2, tens 22: "few"; 112 gives units 2, tens 12: "many".
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) form = "few";
  }
  return std::string(base) + "_" + form;
}

GameMessages::GameMessages(AppLang lang, std::span<const MessageEntry> entries,
                           const GameMessages* fallback)
    : lang_(lang), fallback_(fallback) {
  // emplace keeps the first row when a key repeats.
  for (const auto& e : entries) messages_.emplace(e.key, e.text);
}

std::string GameMessages::raw(std::string_view key) const {
  if (auto it = messages_.find(key); it != messages_.end()) return std::string(it->second);
  if (fallback_) return fallback_->raw(key);
  return std::string(key);
}

std::string GameMessages::call(std::string_view key, const MsgArgs& values) const {
  return tr(raw(key), values);
}

const GameMessages& GameMessages::forLang(AppLang lang) {
  static const GameMessages en(AppLang::en, englishMessages(), nullptr);
  static const GameMessages pl(AppLang::pl, polishMessages(), &en);
  return lang == AppLang::pl ? pl : en;
}

}  // namespace hedgeloom
