// SPDX-License-Identifier: GPL-3.0-or-later
// Every command word with hostile arguments: an answer of the right kind, no crash, and no change
// of the game where the command refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/reliability/game_checks.h"

namespace hedgeloom {
namespace {

struct BadArg {
  const char* label;
  std::string text;  // empty: the word alone
};

const std::vector<BadArg>& badArgs() {
  static const std::vector<BadArg> args = {
      {"no argument", ""},
      {"blank", " "},
      {"zero", "0"},
      {"negative", "-1"},
      {"beyond 64 bits", "999999999999999999999"},
      {"fraction", "2.5"},
      {"letter", "x"},
      {"10 000 characters", std::string(10000, 'q')},
      {"invalid UTF-8", "\xff\xfe\xc3("},
      {"emoji", "🥕🔥"},
  };
  return args;
}

// A whole log line that is a bare message key: the catalog had no text for it.
bool looksLikeMessageKey(const std::string& text) {
  return text.find('_') != std::string::npos && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9');
         });
}

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Runs `line` (whose command word is `word`) on a fresh mid-game session and checks the answer: no
// broken invariant, an echo and at least one line of answer, no empty or untranslated line, no
// change of the game when the command refused, and no silent change.
void expectSafeAnswer(std::string_view word, const std::string& line) {
  checks::CommandSession session;
  const GameState before = session.ctx.state;
  const size_t logBefore = session.ctx.log.lines().size();

  ASSERT_EQ(session.run(line), std::nullopt);

  const auto& lines = session.ctx.log.lines();
  if (isOneOf(word, {"clear", "cls"})) {
    EXPECT_TRUE(lines.empty());
    return;
  }
  ASSERT_GE(lines.size(), logBefore + 1) << "no echo";
  std::vector<LogLine> answer(lines.begin() + static_cast<std::ptrdiff_t>(logBefore) + 1,
                              lines.end());
  // With nothing pending, cancelling is silent.
  if (isOneOf(word, {"cancel", "n", "no"})) {
    EXPECT_TRUE(answer.empty());
    return;
  }
  ASSERT_FALSE(answer.empty()) << "no answer";
  bool refused = false;
  bool announced = false;
  for (const LogLine& l : answer) {
    // Help pages space their sections with blank lines; any other empty line is a fault.
    if (!isOneOf(word, {"help", "?"})) {
      EXPECT_FALSE(l.text.empty()) << "empty line of kind " << l.kind;
    }
    EXPECT_FALSE(looksLikeMessageKey(l.text)) << "untranslated " << l.text;

    refused = refused || l.kind == "error";
    announced = announced || l.kind == "success" || l.kind == "warning" || l.kind == "system";
  }
  const bool changed = !(session.ctx.state == before);
  if (refused) {
    EXPECT_FALSE(changed) << "refused, yet the game changed";
  }
  if (changed) {
    EXPECT_TRUE(announced) << "the game changed without saying so";
  }
}

TEST(BadInputSweep, EveryCommandWordAnswersHostileArgumentsSafely) {
  for (std::string_view word : CommandRouter::commandWords()) {
    for (const BadArg& arg : badArgs()) {
      SCOPED_TRACE(std::string(word) + " / " + arg.label);
      expectSafeAnswer(word, std::string(word) + (arg.text.empty() ? "" : " " + arg.text));
    }
  }
}

// Commands that read a second word: a plot, a quantity, what to buy or which upgrade.
TEST(BadInputSweep, SecondWordsAnswerHostileArgumentsSafely) {
  const std::pair<std::string_view, std::string_view> commands[] = {
      {"plant", "plant carrot"},    {"p", "p grass"},
      {"sell", "sell carrot"},      {"sell", "sell watercan"},
      {"sell", "sell all"},         {"shop", "shop buy"},
      {"shop", "shop sell"},        {"tools", "tools buy"},
      {"tools", "tools upgrade"},   {"dig", "dig 1"},
      {"cook", "cook garden_stew"}, {"help", "help cmds"},
  };
  for (const auto& [word, start] : commands) {
    for (const BadArg& arg : badArgs()) {
      if (arg.text.empty()) continue;
      SCOPED_TRACE(std::string(start) + " / " + arg.label);
      expectSafeAnswer(word, std::string(start) + " " + arg.text);
    }
  }
}

TEST(BadInputSweep, HostileCommandWordsAreNotFound) {
  for (const BadArg& arg : badArgs()) {
    if (arg.text.find_first_not_of(' ') == std::string::npos) continue;
    SCOPED_TRACE(arg.label);
    checks::CommandSession session;
    const GameState before = session.ctx.state;
    ASSERT_EQ(session.run(arg.text + " 5"), std::nullopt);
    const LogLine& last = session.ctx.log.lines().back();
    EXPECT_EQ(last.kind, "error");
    EXPECT_EQ(last.text.rfind("not found: ", 0), 0u) << last.text;
    EXPECT_EQ(session.ctx.state, before);
  }
}

}  // namespace
}  // namespace hedgeloom
