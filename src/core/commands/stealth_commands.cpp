// SPDX-License-Identifier: GPL-3.0-or-later
// The stealth and notify commands: how the game hides itself and whether it may notify.
#include <optional>
#include <string>

#include "core/commands/router.h"
#include "core/l10n/l10n.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// "on"/"off" and their usual spellings; none for anything else.
std::optional<bool> parseSwitch(std::string_view text) {
  // Case is ignored. An unreadable word gives none and not false, so callers can tell "off" from a
  // typing error.
  const std::string word = toLower(text);
  if (word == "on" || word == "yes" || word == "1" || word == "true") return true;
  if (word == "off" || word == "no" || word == "0" || word == "false") return false;
  return std::nullopt;
}

// "90s", "5m", "1h" or plain minutes ("5"), in seconds; none when unreadable or out of range.
std::optional<int64_t> parseIdleSeconds(std::string_view text) {
  std::string digits = toLower(text);
  // A bare number means minutes, so "5" gives 300 seconds. With a suffix, "90s" gives 90 and "1h"
  // gives 3600.
  int64_t unit = 60;
  if (!digits.empty() && (digits.back() == 's' || digits.back() == 'm' || digits.back() == 'h')) {
    unit = digits.back() == 's' ? 1 : digits.back() == 'm' ? 60 : 3600;
    digits.pop_back();
  }
  // A lone "m" leaves no digits and is refused, as are signs and fractions such as "1.5h". Six
  // digits at most keep the product small: 999999 hours is 3,599,996,400 seconds, well within
  // int64_t.
  if (digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::optional<int64_t> count = parseInt(digits);
  if (!count) return std::nullopt;
  const int64_t seconds = *count * unit;
  if (seconds < kStealthIdleMinSeconds || seconds > kStealthIdleMaxSeconds) return std::nullopt;
  return seconds;
}

std::string switchText(bool on) {
  return msg(on ? "setting_on" : "setting_off");
}

}  // namespace

// The duration goes to every message key, whichever setting changed; formatDur takes milliseconds,
// hence the factor 1000.
void CommandRouter::_stealthChanged(std::string_view messageKey) {
  _log(msg(messageKey, {{"dur", formatDur(ctx_.stealth.idleSeconds * 1000)}}), LogKind::success);
}

void CommandRouter::_cmdStealth(const Args& args) {
  StealthSettings& settings = ctx_.stealth;
  const std::string what = args.empty() ? std::string() : toLower(args[0]);
  if (what.empty() || what == "status" || what == "?") {
    // An idle time of 0 means the timer is off, so the word for "off" is shown and not a zero
    // duration.
    _log(msg("stealth_status",
             {{"idle", settings.idleSeconds > 0 ? formatDur(settings.idleSeconds * 1000)
                                                : switchText(false)},
              {"blur", switchText(settings.onBlur)},
              {"anyKey", switchText(settings.anyKey)},
              {"disguise", switchText(settings.disguise)},
              {"notify", switchText(settings.notify)}}),
         LogKind::system);
    _log(msg("stealth_keys"), LogKind::dim);
    return;
  }
  if (what == "idle" && args.size() == 2) {
    // True only when the word reads as "off"; an unreadable word compares unequal. This test must
    // come first so that "0" switches the timer off, while "1" goes on to parseIdleSeconds as one
    // minute.
    if (parseSwitch(args[1]) == false) {
      settings.idleSeconds = 0;
      _stealthChanged("stealth_idle_off");
      return;
    }
    if (const std::optional<int64_t> seconds = parseIdleSeconds(args[1])) {
      settings.idleSeconds = *seconds;
      _stealthChanged("stealth_idle_set");
      return;
    }
    _log(msg("stealth_idle_bad", {{"raw", args[1]}}), LogKind::error);
    return;
  }
  if ((what == "blur" || what == "anykey" || what == "disguise") && args.size() == 2) {
    if (const std::optional<bool> on = parseSwitch(args[1])) {
      // The reference binds to the chosen field, so the assignment below changes ctx_.stealth
      // itself.
      bool& flag = what == "blur"     ? settings.onBlur
                   : what == "anykey" ? settings.anyKey
                                      : settings.disguise;
      flag = *on;
      // The key is assembled, for example "stealth_blur_on", so each flag word needs both an _on
      // and an _off message.
      _stealthChanged("stealth_" + what + (*on ? "_on" : "_off"));
      return;
    }
  }
  _log(msg("stealth_usage"), LogKind::error);
}

void CommandRouter::_cmdNotify(const Args& args) {
  if (args.empty() || args[0] == "status" || args[0] == "?") {
    _log(msg("notify_status", {{"state", switchText(ctx_.stealth.notify)}}), LogKind::system);
    return;
  }
  // More than one argument counts as unreadable and leads to the usage line, leaving the setting
  // unchanged.
  const std::optional<bool> on = args.size() == 1 ? parseSwitch(args[0]) : std::nullopt;
  if (!on) {
    _log(msg("notify_usage"), LogKind::error);
    return;
  }
  ctx_.stealth.notify = *on;
  _stealthChanged(*on ? "notify_on" : "notify_off");
}

}  // namespace hedgeloom
