// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of the stealth and notify commands in both languages, and the settings they leave.
#include <gtest/gtest.h>

#include <vector>

#include "core/commands/command_fixture.h"

namespace hedgeloom {
namespace {

using testing::Session;
using testing::Step;

// Types stealth and notify lines into a Session and compares the text and kind of each answer,
// then reads the settings left in the session's context. Settings carry over from one line to the
// next, so the order of the steps matters: a bare "stealth" reports what the steps before it have
// set. One test covers the English wording, one the Polish, and the last sends malformed lines
// that must leave the settings alone.
class StealthCommandTest : public testing::CommandTest {};

// Each idle step replaces the one before, so the second report shows 1h0m, from the last of the
// four. A number with no unit counts as minutes (2 gives 2m), 90s is written as 1m30s, and upper
// case is accepted for both the words and the unit.
TEST_F(StealthCommandTest, EnglishTranscript) {
  Session s;
  s.play(
      "english",
      {
          {"stealth",
           {{"stealth · hide when idle: off · hide on blur: off · any key shows: off · disguise: "
             "off · notify: off",
             "system"},
            {"Ctrl+Shift+G hides or shows the window (Ctrl+G in the terminal) · help stealth",
             "dim"}}},
          {"stealth idle 5m", {{"stealth: hides after 5m without input", "success"}}},
          {"stealth idle 90s", {{"stealth: hides after 1m30s without input", "success"}}},
          {"stealth idle 2", {{"stealth: hides after 2m without input", "success"}}},
          {"STEALTH IDLE 1H", {{"stealth: hides after 1h0m without input", "success"}}},
          {"stealth blur on",
           {{"stealth: hides when the window loses focus, shows again when it gets it back",
             "success"}}},
          {"stealth anykey on", {{"stealth: any key brings the game back", "success"}}},
          {"stealth disguise on",
           {{"stealth: from the next start both programs present themselves as proc-monitor",
             "success"}}},
          {"notify on",
           {{"notify: on — quiet notifications while the window is not focused", "success"}}},
          {"stealth",
           {{"stealth · hide when idle: 1h0m · hide on blur: on · any key shows: on · disguise: "
             "on · notify: on",
             "system"},
            {"Ctrl+Shift+G hides or shows the window (Ctrl+G in the terminal) · help stealth",
             "dim"}}},
          {"notify",
           {{"notify: on · at most one quiet notification a minute, only while the window is "
             "not focused",
             "system"}}},
          {"stealth idle off", {{"stealth: does not hide when idle", "success"}}},
          {"stealth blur off",
           {{"stealth: stays as it is when the window loses focus", "success"}}},
          {"notify off", {{"notify: off", "success"}}},
          {"stealth disguise off",
           {{"stealth: from the next start the programs go by their own names again", "success"}}},
      });
  // The transcript switches everything off again except any key, so each other field must be back
  // at its default.
  EXPECT_EQ(s.ctx.stealth, (StealthSettings{.anyKey = true}));
}

TEST_F(StealthCommandTest, PolishTranscript) {
  // Set before the first command, since answers are worded in the current language. The typed
  // words, such as idle and blur, stay the same.
  L10n::setInitial(AppLang::pl);
  Session s;
  // Any key is not touched in this transcript, which is why the report shows it as wył. among
  // settings that are wł. The final 3s lies below the 10s minimum and is refused.
  s.play(
      "polish",
      {
          {"stealth idle 10m", {{"stealth: ukrywa się po 10m bez wpisywania", "success"}}},
          {"stealth blur on",
           {{"stealth: ukrywa się, gdy okno traci fokus, i wraca, gdy go odzyska", "success"}}},
          {"notify on",
           {{"notify: włączone — ciche powiadomienia, gdy okno nie ma fokusu", "success"}}},
          {"stealth disguise on",
           {{"stealth: od następnego uruchomienia oba programy przedstawiają się jako "
             "proc-monitor",
             "success"}}},
          {"stealth",
           {{"stealth · ukryj po bezczynności: 10m · ukryj przy utracie fokusu: wł. · dowolny "
             "klawisz pokazuje: wył. · przebranie: wł. · notify: wł.",
             "system"},
            {"Ctrl+Shift+G ukrywa lub pokazuje okno (Ctrl+G w terminalu) · help stealth", "dim"}}},
          {"stealth idle 3s",
           {{"zły czas bezczynności \"3s\" — od 10s do 24h (5m, 90s, 1h) albo off", "error"}}},
      });
}

// Bad input says how the command is written and changes nothing.
TEST_F(StealthCommandTest, BadInputIsRefusedAndKeepsTheSettings) {
  // The answer for missing, extra or unknown words. A single idle word that is no valid time gets
  // a message of its own that quotes it.
  const char* const usage =
      "usage: stealth · stealth idle <5m|90s|1h|off> · stealth blur on|off · stealth anykey on|off "
      "· stealth disguise on|off";
  // 9s and 25h fall just outside the range of 10s to 24h, and "m" is a unit without a number.
  // 99999999999m is about 6 million million seconds, too many for 32 bits, and has to be refused
  // rather than wrap round into the range.
  const struct {
    const char* line;
    GameLogLine answer;
  } cases[] = {
      {"stealth idle", {usage, "error"}},
      {"stealth idle 5m 6m", {usage, "error"}},
      {"stealth idle 9s", {"bad idle time \"9s\" — from 10s to 24h (5m, 90s, 1h) or off", "error"}},
      {"stealth idle 25h",
       {"bad idle time \"25h\" — from 10s to 24h (5m, 90s, 1h) or off", "error"}},
      {"stealth idle -5m",
       {"bad idle time \"-5m\" — from 10s to 24h (5m, 90s, 1h) or off", "error"}},
      {"stealth idle 99999999999m",
       {"bad idle time \"99999999999m\" — from 10s to 24h (5m, 90s, 1h) or off", "error"}},
      {"stealth idle m", {"bad idle time \"m\" — from 10s to 24h (5m, 90s, 1h) or off", "error"}},
      {"stealth blur", {usage, "error"}},
      {"stealth blur maybe", {usage, "error"}},
      {"stealth hide", {usage, "error"}},
      {"stealth disguise", {usage, "error"}},
      {"stealth disguise always", {usage, "error"}},
      {"notify loud", {"usage: notify on|off", "error"}},
      {"notify on off", {"usage: notify on|off", "error"}},
  };
  // One session serves all the cases, so a change made by any one of them would still show in the
  // final comparison, unless a later one undid it.
  Session s;
  // Values other than the defaults, so a refused line that reset the settings, or read "maybe" as
  // off, would be noticed.
  s.ctx.stealth = {.idleSeconds = 300, .onBlur = true};
  for (const auto& c : cases) {
    // The whole list is compared, so a second line after the error would fail as well.
    EXPECT_EQ(s.run(c.line), std::vector<GameLogLine>{c.answer}) << c.line;
  }
  // The outer parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(s.ctx.stealth, (StealthSettings{.idleSeconds = 300, .onBlur = true}));
}

}  // namespace
}  // namespace hedgeloom
