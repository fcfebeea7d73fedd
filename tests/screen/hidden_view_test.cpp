// SPDX-License-Identifier: GPL-3.0-or-later
// The game hidden behind its process monitor, on a real X server: what the server shows while
// hidden (a fresh paint of the monitor, nothing like the game), every text a person or a screen
// reader could find meanwhile, the same pixels when the game comes back, and hiding by itself.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "app/platform/window_requests.h"
#include "core/garden/new_game.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/game_words.h"
#include "core/l10n/help.h"
#include "core/l10n/l10n.h"
#include "core/l10n/messages.h"
#include "core/save/memory_persist_store.h"
#include "screen/server_picture.h"
#include "ui/accessibility/accessibility.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/game_window.h"
#include "ui/shell/stealth_cover.h"
#include "ui/shell/stealth_switch.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/command_field.h"

namespace hedgeloom {
namespace {

using testing::firstGameWord;
using testing::gameWords;

constexpr TimeMs kStart = 1'700'000'000'000;

GameState busyGame() {
  SystemRandom random;
  GameState state = createDefaultState(kStart, random);
  state.credits = 4321;
  state.farmXp = 2600;
  int64_t count = 2;
  for (const char* plant : {"grass", "clover", "carrot", "onion", "lettuce", "potato", "cucumber",
                            "tomato", "mushroom", "pepper"}) {
    state.inventory.stock[plant] = count++;
  }
  state.inventory.items["pesticide"] = 2;
  state.kitchen.counter.customers = {Customer{.id = "c1",
                                              .face = "👵",
                                              .name = "Nell",
                                              .recipeId = "onion_soup",
                                              .qty = 1,
                                              .pay = 23,
                                              .arrivedAt = kStart - 60'000,
                                              .leavesAt = kStart + 900'000}};
  state.kitchen.counter.nextAt = kStart + 3'600'000;
  return state;
}

// Every name, description and value a screen reader can find from `root` down, with where.
void collectAccessibleTexts(QAccessibleInterface* node, const std::string& path,
                            std::vector<std::pair<std::string, std::string>>& out) {
  if (!node || !node->isValid()) return;
  for (QAccessible::Text kind :
       {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
    const QString text = node->text(kind);
    if (!text.isEmpty()) out.emplace_back(path, text.toStdString());
  }
  if (QAccessibleTextInterface* text = node->textInterface()) {
    out.emplace_back(path + " (text)", text->text(0, text->characterCount()).toStdString());
  }
  for (int i = 0; i < node->childCount(); ++i) {
    collectAccessibleTexts(node->child(i), path + "/" + std::to_string(i), out);
  }
}

class HiddenGameOnXServer : public ::testing::Test {
 protected:
  HiddenGameOnXServer() {
    installAccessibility();
    store = std::make_shared<MemoryPersistStore>();
    store->saveGameState(busyGame());
    BootOptions options;
    options.store = store;
    // The clock moves only when a test moves it.
    options.clock = [this] { return now; };
    options.platformLang = "en_US";
    options.updateSource = std::nullopt;
    controller = GameController::boot(windowRequests, options);
    window = std::make_unique<GameWindow>(*controller);
    window->setQuitHandler([] {});
    window->move(0, 0);
    window->show();
    QCursor::setPos(window->screen(), window->screen()->geometry().bottomRight());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  ~HiddenGameOnXServer() override { L10n::setInitial(AppLang::en); }

  StealthSwitch& stealth() const { return window->stealth(); }
  QLineEdit* input() const {
    auto* field = window->canvas()->findChild<CommandField*>("commandField");
    return field ? field->input() : nullptr;
  }
  void type(const std::string& line) {
    QTest::keyClicks(input(), QString::fromStdString(line));
    QTest::keyClick(input(), Qt::Key_Return);
  }
  // The hide key as the window gets it from the keyboard.
  void pressHideKey() {
    QTest::keyClick(window->windowHandle(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
  }
  // One tick of the game a number of seconds on.
  void wait(int64_t seconds) {
    now += seconds * 1000;
    controller->tickOnce();
    QApplication::processEvents();
  }

  QImage settledScreen() const { return testing::settledScreen(*window); }
  QImage freshPaint() const {
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static void keep(const QImage& image, const QString& name) {
    if (const QString shots = qEnvironmentVariable("HEDGELOOM_SCREEN_SHOTS"); !shots.isEmpty()) {
      QDir().mkpath(shots);
      image.save(shots + "/" + name + ".png");
    }
  }
  // Server pixels of `a` and `b` differing by more than a rounding step.
  static int differing(const QImage& a, const QImage& b, QRect area) {
    if (a.size() != b.size()) return area.width() * area.height();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QRgb p = a.pixel(x, y);
        const QRgb q = b.pixel(x, y);
        if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                      std::abs(qBlue(p) - qBlue(q))}) > 2) {
          ++count;
        }
      }
    }
    return count;
  }

  // Every text the hidden window shows or tells: painted lines, status line, tooltips, window
  // title and the accessibility tree.
  std::vector<std::pair<std::string, std::string>> hiddenTexts() const {
    std::vector<std::pair<std::string, std::string>> texts;
    texts.emplace_back("window title", window->windowTitle().toStdString());
    if (StealthCover* cover = window->canvas()->cover()) {
      for (const std::string& line : cover->lines()) texts.emplace_back("monitor", line);
    }
    for (const StatusSpan& span : window->canvas()->titleBar()->statusSpans()) {
      texts.emplace_back("status line", span.text);
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->isVisible()) continue;
      if (!widget->toolTip().isEmpty()) {
        texts.emplace_back("tooltip of " + widget->objectName().toStdString(),
                           widget->toolTip().toStdString());
      }
    }
    collectAccessibleTexts(QAccessible::queryAccessibleInterface(window.get()), "window", texts);
    return texts;
  }

  void expectNothingGivesTheGameAway(const std::string& when) const {
    static const std::set<std::string> words = gameWords();
    const auto texts = hiddenTexts();
    EXPECT_GT(texts.size(), window->canvas()->height() > GameCanvas::kCollapsedHeight ? 20u : 4u)
        << when << ": the monitor and the tree should be there";
    for (const auto& [where, text] : texts) {
      const std::string found = firstGameWord(text, words);
      EXPECT_EQ(found, "") << when << ": " << where << " says \"" << text << "\"";
    }
  }

  TimeMs now = kStart;
  std::shared_ptr<MemoryPersistStore> store;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> controller;
  std::unique_ptr<GameWindow> window;
};

TEST_F(HiddenGameOnXServer, TheKeyHidesEverythingAndBringsBackTheSamePixels) {
  for (const char* zoom : {"100", "150"}) {
    SCOPED_TRACE(std::string("zoom ") + zoom);
    type(std::string("zoom ") + zoom);
    // A place in the game worth coming back to: the kitchen, a half-typed command with part of
    // it selected, the log scrolled back.
    type("kitchen");
    for (int i = 0; i < 6; ++i) type("help");
    QTest::keyClicks(input(), "cook onion");
    input()->setSelection(5, 3);
    QTest::keyClick(input(), Qt::Key_PageUp);
    const QImage before = settledScreen();
    // (Through the stretch the focus comes to the line by way of the graphics scene, which takes
    // the selection away before the picture is taken.)
    const QString selected = input()->selectedText();
    if (std::string(zoom) == "100") {
      EXPECT_EQ(selected, "oni");
    }
    keep(before, QString("game-zoom-%1").arg(zoom));

    pressHideKey();
    ASSERT_TRUE(stealth().hidden());
    const QImage hidden = settledScreen();
    keep(hidden, QString("hidden-zoom-%1").arg(zoom));
    // Partial repaints left nothing of the game behind.
    EXPECT_EQ(differing(hidden, freshPaint(), hidden.rect()), 0);
    // Below the title bar every band of the picture changed.
    const int bar = static_cast<int>(TitleBar::kExpandedHeight * hidden.height() /
                                     GameCanvas::kExpandedHeight) +
                    2;
    const int band = hidden.height() / 12;
    for (int top = bar + 40; top + band <= hidden.height(); top += band) {
      const QRect area(0, top, hidden.width(), band);
      EXPECT_GT(differing(hidden, before, area), area.width() * area.height() / 50)
          << "the band from y " << top << " looks as it did";
    }
    expectNothingGivesTheGameAway("hidden at zoom " + std::string(zoom));

    pressHideKey();
    ASSERT_FALSE(stealth().hidden());
    EXPECT_EQ(input()->text(), "cook onion");
    EXPECT_EQ(input()->selectedText(), selected);
    EXPECT_TRUE(input()->hasFocus());
    const QImage back = settledScreen();
    keep(back, QString("back-zoom-%1").arg(zoom));
    EXPECT_EQ(differing(back, before, before.rect()), 0);

    // The game goes on while hidden: the monitor moves with the clock, and lines logged
    // meanwhile are in the log when the game comes back.
    pressHideKey();
    const std::vector<std::string> firstLines = window->canvas()->cover()->lines();
    controller->logLine("logged while hidden", "dim");
    wait(1);
    EXPECT_NE(window->canvas()->cover()->lines(), firstLines);
    const QImage later = settledScreen();
    const QImage laterPainted = freshPaint();
    keep(later, QString("later-zoom-%1").arg(zoom));
    keep(laterPainted, QString("later-painted-zoom-%1").arg(zoom));
    EXPECT_EQ(differing(later, laterPainted, hidden.rect()), 0);
    expectNothingGivesTheGameAway("a second later");
    pressHideKey();
    EXPECT_EQ(controller->ctx().log.lines().back().text, "logged while hidden");
    input()->clear();
    QTest::keyClick(input(), Qt::Key_PageDown);
  }
}

TEST_F(HiddenGameOnXServer, HiddenInPolishNothingGivesItAwayEither) {
  type("lang pl");
  type("tools");
  pressHideKey();
  ASSERT_TRUE(stealth().hidden());
  expectNothingGivesTheGameAway("hidden in Polish");
  // Switching language while hidden is drawn when the game comes back.
  controller->runCommand("lang en");
  pressHideKey();
  EXPECT_EQ(differing(settledScreen(), freshPaint(), window->rect()), 0);
}

TEST_F(HiddenGameOnXServer, CollapsedItHidesTheStatusLineAndStaysCollapsed) {
  controller->toggleExpanded();
  QTest::qWait(50);
  const QImage before = settledScreen();
  pressHideKey();
  ASSERT_TRUE(stealth().hidden());
  expectNothingGivesTheGameAway("hidden while collapsed");
  EXPECT_GT(differing(settledScreen(), before, before.rect()), 0);
  pressHideKey();
  EXPECT_FALSE(controller->expanded());
  EXPECT_EQ(differing(settledScreen(), before, before.rect()), 0);
}

TEST_F(HiddenGameOnXServer, StartingTheGameAgainShowsTheGame) {
  pressHideKey();
  ASSERT_TRUE(stealth().hidden());
  // What a second start from the menu does.
  window->comeForward("");
  EXPECT_FALSE(stealth().hidden());
  EXPECT_EQ(window->windowTitle(), "Hedgeloom");
}

TEST_F(HiddenGameOnXServer, HidesAfterTheIdleTimeWithoutInput) {
  type("stealth idle 5m");
  wait(4 * 60);
  EXPECT_FALSE(stealth().hidden());
  // A key in the game starts the idle time again.
  QTest::keyClick(input(), Qt::Key_A);
  wait(4 * 60);
  EXPECT_FALSE(stealth().hidden());
  wait(60);
  EXPECT_TRUE(stealth().hidden());
  // Without "anykey", typing while hidden does not bring the game back.
  QTest::keyClick(window->windowHandle(), Qt::Key_B);
  EXPECT_TRUE(stealth().hidden());
  pressHideKey();
  EXPECT_FALSE(stealth().hidden());
  EXPECT_EQ(input()->text(), "a");

  input()->clear();
  type("stealth anykey on");
  pressHideKey();
  QTest::keyClick(window->windowHandle(), Qt::Key_B);
  EXPECT_FALSE(stealth().hidden());
  EXPECT_EQ(input()->text(), "") << "the key only brings the game back";

  type("stealth idle off");
  wait(3600);
  EXPECT_FALSE(stealth().hidden());
}

TEST_F(HiddenGameOnXServer, AHalfTypedLineOutlastsAnIdleHideAtEveryZoom) {
  for (const char* zoom : {"100", "150"}) {
    SCOPED_TRACE(std::string("zoom ") + zoom);
    type(std::string("zoom ") + zoom);
    type("stealth idle 1m");
    QApplication::processEvents();
    // Keys from the keyboard, as the window gets them (through the stretch at 150 %), and a
    // letter an input method composed: each one is input, so typing slowly never hides.
    for (const char key : std::string("cook on")) {
      wait(50);
      QTest::keyClick(window->windowHandle(), key);
      QApplication::processEvents();
      ASSERT_FALSE(stealth().hidden()) << "hidden while typing, after '" << key << "'";
    }
    wait(50);
    QInputMethodEvent composed;
    composed.setCommitString("i");
    QApplication::sendEvent(QApplication::focusObject(), &composed);
    wait(50);
    ASSERT_FALSE(stealth().hidden()) << "an input method's letter is input too";
    EXPECT_EQ(input()->text(), "cook oni");
    // The player stops: it hides, and the line is there when the game comes back.
    wait(61);
    ASSERT_TRUE(stealth().hidden());
    expectNothingGivesTheGameAway("hidden while typing");
    pressHideKey();
    ASSERT_FALSE(stealth().hidden());
    EXPECT_EQ(input()->text(), "cook oni");
    EXPECT_TRUE(input()->hasFocus());
    QTest::keyClick(window->windowHandle(), 'o');
    QTest::keyClick(window->windowHandle(), 'n');
    EXPECT_EQ(input()->text(), "cook onion");
    input()->clear();
    type("stealth idle off");
  }
}

TEST_F(HiddenGameOnXServer, HidesWhileAnotherWindowHasTheFocus) {
  QWidget other;
  other.setWindowTitle("another program");
  other.resize(200, 100);
  other.move(700, 0);
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

  // Off: another window taking the focus changes nothing.
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(stealth().hidden());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  type("stealth blur on");
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(QTest::qWaitFor([&] { return stealth().hidden(); }, 2000));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !stealth().hidden(); }, 2000));
  EXPECT_TRUE(input()->hasFocus());

  // Hidden by the key, it stays hidden when the focus comes back.
  pressHideKey();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(stealth().hidden());
}

}  // namespace
}  // namespace hedgeloom
