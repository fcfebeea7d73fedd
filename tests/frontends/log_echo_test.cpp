// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the game's log in a terminal: which lines are new, and how each one looks.
#include "frontends/tty/log_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hedgeloom {
namespace {

// Comparing the text alone leaves kinds and links out of the follower's checks.
std::vector<std::string> texts(const std::vector<LogLine>& lines) {
  std::vector<std::string> out;
  for (const LogLine& line : lines) out.push_back(line.text);
  return out;
}

// The follower remembers how far it has read between calls, and that position has to stay right
// when the log is cleared or drops its oldest lines.
TEST(LogFollowerTest, HandsOutEachLineOnce) {
  TerminalLog log;
  log.log("a", "system");
  LogFollower follower(log);
  // A line logged before the follower was made still counts as new.
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(follower.takeNew().empty());

  log.log("b", "dim");
  log.log("c", "dim");
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"b", "c"}));

  // A clear in between: only what was logged after it is new.
  log.log("lost", "dim");
  // "lost" was never taken before the clear, so it is gone for good, and "d" must not be skipped
  // although the log is now shorter than what was already handed out.
  log.clear();
  log.log("d", "cmd");
  EXPECT_EQ(texts(follower.takeNew()), (std::vector<std::string>{"d"}));

  // A full log: the lines that dropped out are gone, the kept ones come once.
  for (int i = 0; i < 250; ++i) log.log(std::to_string(i), "dim");
  const std::vector<LogLine> burst = follower.takeNew();
  // Stops the test on a wrong size, because front() and back() need a burst that isn't empty.
  ASSERT_EQ(burst.size(), TerminalLog::maxLines);
  // The log keeps 200 of the 250 lines, so 0 to 49 have dropped out and 50 is the oldest left.
  EXPECT_EQ(burst.front().text, "50");
  EXPECT_EQ(burst.back().text, "249");
}

// A formatted line is built from an optional kind and tab, then the text, then the link unless the
// text already contains it. Colour wraps text and link but not the kind, so a reader of the output
// can split at the first tab without meeting escape codes.
TEST(FormatLogLineTest, ColoursKindsAndLinks) {
  struct Case {
    const char* label;
    LogLine line;
    // The colour depth, then whether the kind is written in front; an empty style means neither.
    EchoStyle style;
    std::string expected;
  };
  // Control characters are replaced one by one with U+FFFD, and the printable rest of a sequence
  // stays visible. The bytes C2 9B are one character, U+009B, and so give one replacement. That
  // literal is split before "31m" because a hex escape would otherwise take in the digits that
  // follow.
  const std::vector<Case> cases = {
      {"plain", {"watered", "success", std::nullopt}, {}, "watered"},
      {"kind prefix",
       {"watered", "success", std::nullopt},
       {ColourDepth::none, true},
       "success\twatered"},
      {"link as text", {"more", "system", "https://x.invalid"}, {}, "more https://x.invalid"},
      {"link already shown",
       {"update 1.2.0 · https://x.invalid", "system", "https://x.invalid"},
       {},
       "update 1.2.0 · https://x.invalid"},
      {"success colour",
       {"ok", "success", std::nullopt},
       {ColourDepth::trueColour, false},
       "\x1b[38;2;126;231;135mok\x1b[0m"},
      {"error colour",
       {"no", "error", std::nullopt},
       {ColourDepth::trueColour, false},
       "\x1b[38;2;255;123;114mno\x1b[0m"},
      {"unknown kind is dim",
       {"?", "misspelt", std::nullopt},
       {ColourDepth::trueColour, false},
       "\x1b[38;2;110;118;129m?\x1b[0m"},
      {"kind stays outside the colour",
       {"$ stats", "cmd", std::nullopt},
       {ColourDepth::trueColour, true},
       "cmd\t\x1b[38;2;201;209;217m$ stats\x1b[0m"},
      {"success from the 256-colour palette",
       {"ok", "success", std::nullopt},
       {ColourDepth::palette256, false},
       "\x1b[38;5;114mok\x1b[0m"},
      {"error in 16 colours",
       {"no", "error", std::nullopt},
       {ColourDepth::basic16, false},
       "\x1b[91mno\x1b[0m"},
      {"dim in 16 colours, link underlined",
       {"more", "dim", "https://x.invalid"},
       {ColourDepth::basic16, false},
       "\x1b[90mmore \x1b[4mhttps://x.invalid\x1b[0m"},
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

// The line editor must know the prompt's visible width to place the cursor, so colour codes stand
// between \1 marks. With the marked stretches removed, every depth has to leave the same text as
// the uncoloured prompt.
TEST(PromptTextTest, HidesColourCodesFromTheLineEditor) {
  EXPECT_EQ(promptText(ColourDepth::none), "pm ~/jobs $ ");
  for (ColourDepth depth :
       {ColourDepth::basic16, ColourDepth::palette256, ColourDepth::trueColour}) {
    const std::string coloured = promptText(depth);
    std::string visible;
    bool hidden = false;
    for (char c : coloured) {
      // The same byte opens and closes a hidden stretch, so it toggles. A missing mark would
      // swallow visible text or let a colour code through, and the comparison below would fail.
      if (c == '\1') {
        hidden = !hidden;
      } else if (!hidden) {
        visible += c;
      }
    }
    EXPECT_EQ(visible, "pm ~/jobs $ ");
  }
  // Each colour holds until the next code replaces it, so one reset at the end is enough. It comes
  // before the last blank, which leaves typed text in the terminal's default colour.
  EXPECT_EQ(promptText(ColourDepth::basic16),
            "\1\x1b[92m\1pm \1\x1b[94m\1~/jobs \1\x1b[93m\1$\1\x1b[0m\1 ");
}

// Which colours the terminal program writes, from TERM, COLORTERM, NO_COLOR and --color.
TEST(ColourDepthTest, FollowsWhatTheTerminalSays) {
  using enum ColourDepth;
  struct Case {
    const char* label;
    // An empty string stands for a variable that isn't set.
    const char* term;
    const char* colorTerm;
    // An empty value doesn't switch colour off; the rows with "" here still get colour.
    const char* noColor;
    // "never" wins over everything. "auto" gives no colour when the output isn't a terminal,
    // NO_COLOR has a value, or TERM is empty or dumb. "always" skips those checks and gets at
    // least 16 colours, even on a dumb terminal.
    const char* choice;
    bool terminal;
    // Once colour is allowed, a COLORTERM of truecolor or 24bit decides first, then a TERM ending
    // in 256color, and anything else gets 16 colours. So linux with truecolor gives 24-bit colour,
    // while xterm-256colorx falls back to 16.
    ColourDepth depth;
  };
  // clang-format off
  const Case cases[] = {
      {"xterm-256color, nothing else",      "xterm-256color", "",          "",  "auto",   true,  palette256},
      {"xterm-256color, COLORTERM=truecolor", "xterm-256color", "truecolor", "", "auto",   true,  trueColour},
      {"xterm-256color, COLORTERM=24bit",   "xterm-256color", "24bit",     "",  "auto",   true,  trueColour},
      {"tmux-256color",                     "tmux-256color",  "",          "",  "auto",   true,  palette256},
      {"screen-256color, other COLORTERM",  "screen-256color", "yes",      "",  "auto",   true,  palette256},
      {"the Linux console",                 "linux",          "",          "",  "auto",   true,  basic16},
      {"plain xterm",                       "xterm",          "",          "",  "auto",   true,  basic16},
      {"screen",                            "screen",         "",          "",  "auto",   true,  basic16},
      {"a 256 in the middle is not enough", "xterm-256colorx", "",         "",  "auto",   true,  basic16},
      {"COLORTERM speaks for any TERM",     "linux",          "truecolor", "",  "auto",   true,  trueColour},
      {"dumb",                              "dumb",           "truecolor", "",  "auto",   true,  none},
      {"TERM unset",                        "",               "",          "",  "auto",   true,  none},
      {"NO_COLOR",                          "xterm-256color", "truecolor", "1", "auto",   true,  none},
      {"not a terminal",                    "xterm-256color", "truecolor", "",  "auto",   false, none},
      {"--color=never",                     "xterm-256color", "truecolor", "",  "never",  true,  none},
      {"--color=always beats NO_COLOR",     "xterm-256color", "",          "1", "always", true,  palette256},
      {"--color=always into a pipe",        "linux",          "",          "",  "always", false, basic16},
      {"--color=always, truecolor",         "xterm",          "24bit",     "",  "always", false, trueColour},
      {"--color=always on a dumb terminal", "dumb",           "",          "",  "always", true,  basic16},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Four of the inputs are plain strings, so naming each field keeps two of them from being
    // swapped unnoticed.
    EXPECT_EQ(chooseColourDepth({.choice = c.choice,
                                 .term = c.term,
                                 .colorTerm = c.colorTerm,
                                 .noColor = c.noColor,
                                 .outputIsTerminal = c.terminal}),
              c.depth)
        << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
