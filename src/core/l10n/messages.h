// SPDX-License-Identifier: GPL-3.0-or-later
// The message catalogs: key → template with {name} placeholders, and placeholder filling.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/l10n/app_lang.h"
#include "core/l10n/messages.h"

namespace hedgeloom {

// A placeholder value: text, an integer (written in decimal) or none (written as nothing).
class MsgValue {
 public:
  MsgValue() = default;
  MsgValue(std::nullopt_t) {}
  MsgValue(std::string text) : text_(std::move(text)) {}
  MsgValue(std::string_view text) : text_(text) {}
  MsgValue(const char* text) : text_(text ? std::string(text) : std::string()) {}
  MsgValue(int value) : text_(std::to_string(value)) {}
  MsgValue(long value) : text_(std::to_string(value)) {}
  MsgValue(long long value) : text_(std::to_string(value)) {}
  MsgValue(unsigned value) : text_(std::to_string(value)) {}
  MsgValue(unsigned long value) : text_(std::to_string(value)) {}
  MsgValue(unsigned long long value) : text_(std::to_string(value)) {}
  // Shortest text that reads back as the same double ("1.5", "0.25", "2").
  MsgValue(double value);
  template <typename T>
  MsgValue(const std::optional<T>& value) {
    if (value) *this = MsgValue(*value);
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Placeholder values in insertion order; filling follows this order.
using MsgArgs = std::vector<std::pair<std::string, MsgValue>>;

// Fills a template: for each value in order, every "{name}" is replaced literally by its text.
// Placeholders without a value stay as they are.
std::string tr(std::string_view templ, const MsgArgs& values = {});

// The catalog key of a count `n`: "<base>_one", "<base>_few" or "<base>_many". Polish takes
// "few" for 2–4 except 12–14, and "many" for the rest (0, 5–21, 25…); English has one and the
// others.
std::string pluralKey(std::string_view base, int64_t n, AppLang lang);

// One row of a message catalog.
struct MessageEntry {
  std::string_view key;
  std::string_view text;
};

// The message keys in catalog order; both catalogs hold exactly these.
std::span<const std::string_view> messageKeys();
// The catalog rows of each language, in catalog order.
std::span<const MessageEntry> englishMessages();
std::span<const MessageEntry> polishMessages();

// One language's catalog with its fallback.
class GameMessages {
 public:
  GameMessages(AppLang lang, std::span<const MessageEntry> entries, const GameMessages* fallback);

  AppLang lang() const { return lang_; }
  // The template of `key`; the fallback's when missing here; the key itself when nobody has it.
  std::string raw(std::string_view key) const;
  // The filled text of `key`.
  std::string call(std::string_view key, const MsgArgs& values = {}) const;
  // The same as call: a function handed this catalog as `msg` writes msg("key", {...}).
  std::string operator()(std::string_view key, const MsgArgs& values = {}) const {
    return call(key, values);
  }
  bool has(std::string_view key) const { return messages_.count(key) > 0; }

  static const GameMessages& forLang(AppLang lang);

 private:
  AppLang lang_;
  std::unordered_map<std::string_view, std::string_view> messages_;
  const GameMessages* fallback_;
};

}  // namespace hedgeloom
