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

TEST(BadInputSweep, EveryCommandWordAnswersHostileArgumentsSafely) {
  for (std::string_view word : CommandRouter::commandWords()) {
    for (const BadArg& arg : badArgs()) {
      SCOPED_TRACE(std::string(word) + " / " + arg.label);
      checks::CommandSession session;
      const GameState before = session.ctx.state;
      const size_t logBefore = session.ctx.log.lines().size();
      const std::string line = std::string(word) + (arg.text.empty() ? "" : " " + arg.text);

      ASSERT_EQ(session.run(line), std::nullopt);

      const auto& lines = session.ctx.log.lines();
      if (isOneOf(word, {"clear", "cls"})) {
        EXPECT_TRUE(lines.empty());
        continue;
      }
      ASSERT_GE(lines.size(), logBefore + 1) << "no echo";
      std::vector<LogLine> answer(lines.begin() + static_cast<std::ptrdiff_t>(logBefore) + 1,
                                  lines.end());
      // With nothing pending, cancelling is silent.
      if (isOneOf(word, {"cancel", "n", "no"})) {
        EXPECT_TRUE(answer.empty());
        continue;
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
