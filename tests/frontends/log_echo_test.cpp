// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the game's log in a terminal: which lines are new, and how each one looks.
#include "frontends/tty/log_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hedgeloom {
namespace {

std::vector<std::string> texts(const std::vector<LogLine>& lines) {
  std::vector<std::string> out;
  for (const LogLine& line : lines) out.push_back(line.text);
  return out;
}

TEST(LogFollowerTest, HandsOutEachLineOnce) {
  TerminalLog log;
  log.log("a", "system");
  LogFollower follower(log);
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(follower.takeNew().empty());

  log.log("b", "dim");
  log.log("c", "dim");
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"b", "c"}));

  // A clear in between: only what was logged after it is new.
  log.log("lost", "dim");
  log.clear();
  log.log("d", "cmd");
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"d"}));

  // A full log: the lines that dropped out are gone, the kept ones come once.
  for (int i = 0; i < 250; ++i) log.log(std::to_string(i), "dim");
  const std::vector<LogLine> burst = follower.takeNew();
  ASSERT_EQ(burst.size(), TerminalLog::maxLines);
  EXPECT_EQ(burst.front().text, "50");
  EXPECT_EQ(burst.back().text, "249");
}

TEST(FormatLogLineTest, ColoursKindsAndLinks) {
  struct Case {
    const char* label;
    LogLine line;
    EchoStyle style;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"plain", {"watered", "success", std::nullopt}, {}, "watered"},
      {"kind prefix", {"watered", "success", std::nullopt}, {false, true}, "success\twatered"},
      {"link as text", {"more", "system", "https://x.invalid"}, {}, "more https://x.invalid"},
      {"link already shown",
       {"update 1.2.0 · https://x.invalid", "system", "https://x.invalid"},
       {},
       "update 1.2.0 · https://x.invalid"},
      {"success colour",
       {"ok", "success", std::nullopt},
       {true, false},
       "\x1b[38;2;126;231;135mok\x1b[0m"},
      {"error colour",
       {"no", "error", std::nullopt},
       {true, false},
       "\x1b[38;2;255;123;114mno\x1b[0m"},
      {"unknown kind is dim",
       {"?", "misspelt", std::nullopt},
       {true, false},
       "\x1b[38;2;110;118;129m?\x1b[0m"},
      {"kind stays outside the colour",
       {"$ stats", "cmd", std::nullopt},
       {true, true},
       "cmd\t\x1b[38;2;201;209;217m$ stats\x1b[0m"},
      {"escape sequences in a name are shown, not obeyed",
       {"Eve\x1b]52;c;aGk=\x07 wants soup", "system", std::nullopt},
       {},
       "Eve\uFFFD]52;c;aGk=\uFFFD wants soup"},
      {"DEL, an eight-bit CSI and a tab are replaced, Polish letters kept",
       {"a\x7f\xc2\x9b"
        "31m\tżółć",
        "system", std::nullopt},
       {},
       "a\uFFFD\uFFFD"
       "31m\uFFFDżółć"},
      {"a link with a control character",
       {"more", "system", "https://x.invalid/\x1b[2J"},
       {},
       "more https://x.invalid/\uFFFD[2J"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatLogLine(c.line, c.style), c.expected) << c.label;
  }
}

TEST(PromptTextTest, HidesColourCodesFromTheLineEditor) {
  EXPECT_EQ(promptText(false), "pm ~/jobs $ ");
  const std::string coloured = promptText(true);
  std::string visible;
  bool hidden = false;
  for (char c : coloured) {
    if (c == '\1') {
      hidden = !hidden;
    } else if (!hidden) {
      visible += c;
    }
  }
  EXPECT_EQ(visible, "pm ~/jobs $ ");
}

}  // namespace
}  // namespace hedgeloom
