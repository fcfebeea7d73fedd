// SPDX-License-Identifier: GPL-3.0-or-later
// The command prompt's keys: Tab completes, Up/Down walk the history, Enter runs the line.
#include "ui/terminal/command_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <memory>

namespace hedgeloom {
namespace {

// Stands in for the controller: records runs, answers completions and walks a scripted history.
struct FakeGame {
  std::vector<std::string> runs;
  std::vector<std::string> completionRequests;
  // Answered to each request whatever the line says; unset means there is no completion. Requests
  // are recorded in both cases.
  std::optional<std::string> completion;
  std::vector<std::string> history;  // oldest first
  int cursor = -1;                   // -1: not walking the history
  int upCalls = 0;
  std::vector<int> scrolls;

  // The callbacks capture this, so the fake has to stay at one address and outlive the field that
  // holds them.
  CommandField::Actions actions() {
    return {
        .run = [this](const std::string& line) { runs.push_back(line); },
        .autocomplete =
            [this](const std::string& line) {
              completionRequests.push_back(line);
              return completion;
            },
        .historyUp = [this]() -> std::optional<std::string> {
          // Counted before the empty check, so a call that finds no history counts too.
          ++upCalls;
          if (history.empty()) return std::nullopt;
          // The first step up starts at the newest entry and later ones stop at the oldest: with
          // three entries the cursor goes from -1 to 2, 1, 0 and then stays at 0.
          cursor = cursor < 0 ? static_cast<int>(history.size()) - 1 : std::max(0, cursor - 1);
          return history[cursor];
        },
        .historyDown = [this]() -> std::optional<std::string> {
          if (history.empty()) return std::nullopt;
          // Stepping down from the newest entry, or while not walking, ends the walk with an empty
          // string. That differs from nullopt: the empty string replaces the text in the field,
          // nullopt leaves it alone.
          if (cursor < 0 || cursor + 1 >= static_cast<int>(history.size())) {
            cursor = -1;
            return std::string();
          }
          return history[++cursor];
        },
        .scrollLog = [this](int pages) { scrolls.push_back(pages); },
        .reviewLog = {},
        .walkTab = {},
    };
  }
};

class CommandFieldTest : public ::testing::Test {
 protected:
  // The window has to be active before a test body runs, since a widget in an inactive window does
  // not have the keyboard focus that the tests check.
  CommandFieldTest() {
    window.resize(520, 120);
    auto* column = new QVBoxLayout(&window);
    // Both widgets are children of the window, which deletes them; the members are plain pointers.
    field = new CommandField(game.actions(), &window);
    other = new QPushButton("panel", &window);  // takes focus on click, as buttons do
    column->addWidget(field);
    column->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QLineEdit* input() const { return field->input(); }
  void type(const char* text) { QTest::keyClicks(input(), text); }
  // With autoRepeat, a second press marked as a repeat is built by hand and delivered at once,
  // between the press and the release, as for a key held down.
  void press(Qt::Key key, bool autoRepeat = false) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, input(), key, QString(), Qt::NoModifier);
    if (autoRepeat) {
      QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(input(), &repeat);
    }
    QTest::sendKeyEvent(QTest::KeyAction::Release, input(), key, QString(), Qt::NoModifier);
  }
  std::string text() const { return input()->text().toStdString(); }

  // Declared before the window so that it is destroyed after it: the field, deleted with the
  // window, holds callbacks into this object.
  FakeGame game;
  QWidget window;
  CommandField* field = nullptr;
  QPushButton* other = nullptr;
};

TEST_F(CommandFieldTest, TakesTheFocusAndShowsTheHint) {
  EXPECT_TRUE(input()->hasFocus());
  EXPECT_EQ(input()->placeholderText().toStdString(), "help · plant · zoom 125 · …");
}

TEST_F(CommandFieldTest, EnterRunsTheLineAsTypedAndClearsTheField) {
  type("  water 5 ");
  press(Qt::Key_Return);
  EXPECT_EQ(game.runs, std::vector<std::string>{"  water 5 "});
  EXPECT_EQ(text(), "");
  EXPECT_TRUE(input()->hasFocus()) << "ready for the next command";
  type("harvest");
  press(Qt::Key_Enter);
  EXPECT_EQ(game.runs.size(), 2u) << "the keypad Enter runs too";
}

TEST_F(CommandFieldTest, AJoinedEmojiTypedInIsShownAsOne) {
  // Each emoji takes two UTF-16 units and the joiner one, so the string is five units long and
  // left(2) is the first emoji alone. Equal widths mean the sequence is drawn as a single glyph.
  const QString cook = QString::fromUcs4(U"\U0001F469\u200D\U0001F373");
  input()->setText("say " + cook);
  // Read after setText, because the font's style strategy depends on the text the field holds.
  const QFontMetricsF shown(input()->font());
  EXPECT_DOUBLE_EQ(shown.horizontalAdvance(cook), shown.horizontalAdvance(cook.left(2)));
  input()->setText("harvest");
  EXPECT_TRUE(input()->font().styleStrategy() & QFont::PreferNoShaping) << "plain text again";
}

TEST_F(CommandFieldTest, EnterOnBlankInputDoesNothing) {
  struct Case {
    const char* label;
    const char* typed;
  };
  const Case cases[] = {{"empty", ""}, {"spaces", "   "}};
  for (const Case& c : cases) {
    input()->clear();
    type(c.typed);
    press(Qt::Key_Return);
    EXPECT_TRUE(game.runs.empty()) << c.label;
    EXPECT_EQ(text(), c.typed) << c.label << ": the white space stays";
  }
}

TEST_F(CommandFieldTest, TabCompletesAndNeverMovesTheFocus) {
  game.completion = "plant carrot";
  type("pla");
  press(Qt::Key_Tab);
  EXPECT_EQ(game.completionRequests, std::vector<std::string>{"pla"});
  EXPECT_EQ(text(), "plant carrot");
  EXPECT_EQ(input()->cursorPosition(), input()->text().size()) << "caret at the end";

  // The caret was left at the end, so the typed characters extend the completed text.
  game.completion.reset();
  type(" x");
  press(Qt::Key_Tab);
  EXPECT_EQ(text(), "plant carrot x") << "no completion leaves the text alone";
  EXPECT_TRUE(input()->hasFocus());

  // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the Tab presses above do not cover
  // it.
  QTest::keyClick(input(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(input()->hasFocus()) << "Shift+Tab does not leave the prompt either";
}

TEST_F(CommandFieldTest, UpAndDownWalkTheHistory) {
  press(Qt::Key_Up);
  EXPECT_EQ(text(), "") << "empty history: nothing changes";

  game.history = {"plant carrot 1", "water", "harvest"};
  type("draft");
  press(Qt::Key_Up);
  EXPECT_EQ(text(), "harvest");
  // Four presses over three entries: the cursor goes 2, 1, 0 and the last press stays at 0.
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  press(Qt::Key_Up);
  EXPECT_EQ(text(), "plant carrot 1") << "stops at the oldest entry";
  EXPECT_EQ(input()->cursorPosition(), input()->text().size());
  press(Qt::Key_Down);
  EXPECT_EQ(text(), "water");
  // From "water" the first press reaches "harvest" and the second leaves the history. The "draft"
  // typed before the walk does not come back.
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  EXPECT_EQ(text(), "") << "past the newest entry the field is empty";
}

TEST_F(CommandFieldTest, AHeldKeyActsOnce) {
  game.history = {"one", "two", "three"};
  press(Qt::Key_Up, /*autoRepeat=*/true);
  // A repeat that got through would make this 2 and show "two".
  EXPECT_EQ(game.upCalls, 1);
  EXPECT_EQ(text(), "three");

  game.completion = "sell all";
  input()->setText("se");
  press(Qt::Key_Tab, /*autoRepeat=*/true);
  EXPECT_EQ(game.completionRequests.size(), 1u);

  input()->setText("stats");
  press(Qt::Key_Return, /*autoRepeat=*/true);
  EXPECT_EQ(game.runs, std::vector<std::string>{"stats"});
}

TEST_F(CommandFieldTest, OtherKeysEditTheText) {
  type("waterr");
  QTest::keyClick(input(), Qt::Key_Backspace);
  QTest::keyClick(input(), Qt::Key_Home);
  type("x");
  // Backspace leaves "water", and Home moves the caret so that the x lands in front.
  EXPECT_EQ(text(), "xwater");
  EXPECT_TRUE(game.runs.empty());
  EXPECT_TRUE(game.completionRequests.empty());
}

TEST_F(CommandFieldTest, PageKeysScrollTheLogWhateverTheShiftAndKeepTheText) {
  type("harv");
  QTest::keyClick(input(), Qt::Key_PageUp);
  QTest::keyClick(input(), Qt::Key_PageUp, Qt::ShiftModifier);
  QTest::keyClick(input(), Qt::Key_PageDown);
  QTest::keyClick(input(), Qt::Key_PageDown, Qt::ShiftModifier);
  // Held down, the key keeps scrolling: the press and its repeat.
  press(Qt::Key_PageUp, /*autoRepeat=*/true);
  // Up is -1 and down is 1, with or without Shift. The last two entries are the held key, whose
  // repeat counts here, unlike that of Up or Tab.
  EXPECT_EQ(game.scrolls, (std::vector<int>{-1, -1, 1, 1, -1, -1}));
  EXPECT_EQ(text(), "harv");
  EXPECT_TRUE(input()->hasFocus());
}

// The focus comes back once the control's own focus change is over (so the last focus a screen
// reader is told about is the prompt's, where the keys go), in the same pass of the event loop.
TEST_F(CommandFieldTest, ClickingAPanelKeepsTheFocusInThePrompt) {
  // The click has to be able to take the focus away, or the check below would pass without the
  // prompt getting it back.
  ASSERT_EQ(other->focusPolicy(), Qt::StrongFocus);
  QTest::mouseClick(other, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(input()->hasFocus());
}

}  // namespace
}  // namespace hedgeloom
