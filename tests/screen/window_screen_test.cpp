// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server shows of the game window after each step of a scripted game, compared with a
// full paint of the same state. Repaints are partial (a timer, a count, a row), so every widget
// must own every pixel it repaints; an offscreen grab paints everything afresh and cannot see a
// pixel left from before or a translucent widget drawn over black.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "app/platform/window_requests.h"
#include "core/garden/field.h"
#include "core/garden/inventory.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "core/save/memory_persist_store.h"
#include "core/world/new_game.h"
#include "screen/server_picture.h"
#include "ui/platform/compositing.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/game_window.h"
#include "ui/terminal/command_field.h"
#include "ui/theme/theme_tip.h"
#include "ui/views/inv_view.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/panel_list.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"
#include "ui/views/tabbed_panel_view.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kNow = 1'700'000'000'000;
// A channel may differ this much between the server and the paint (rounding of blended colours).
constexpr int kTolerance = 2;

// A game in the middle: many seeds (more than the rail shows at once), one beehive, tools, a
// finished and a cooking burner, a customer whose order is ready and dishes in the pantry.
GameState midGame() {
  SystemRandom random;
  GameState state = createDefaultState(kNow, random, english);
  state.credits = 4321;
  state.farmXp = 2600;
  int64_t count = 2;
  for (const char* plant : {"grass", "clover", "carrot", "onion", "lettuce", "potato", "cucumber",
                            "tomato", "mushroom", "pepper", "corn", "eggplant"}) {
    state.inventory.stock[plant] = count++;
  }
  state.inventory.stock["onion"] = 12;
  state.inventory.items["beehive"] = 1;
  state.inventory.items["pesticide"] = 2;
  state.inventory.items["dynamite"] = 1;
  state.inventory.pantry["onion_soup"] = 2;
  state.inventory.pantry["carrot_juice"] = 1;
  state.kitchen.burners = {
      BurnerJob{.recipeId = "onion_soup",
                .startedAt = kNow - 100'000,
                .readyAt = kNow - 1'000,
                .notified = true,
                .succeeded = true},
      BurnerJob{.recipeId = "carrot_juice",
                .startedAt = kNow - 10'000,
                .readyAt = kNow + 60'000,
                .notified = false,
                .succeeded = std::nullopt},
  };
  state.kitchen.counter.customers = {Customer{.id = "c1",
                                              .face = "👵",
                                              .name = "Barbara",
                                              .recipeId = "onion_soup",
                                              .qty = 1,
                                              .pay = 23,
                                              .arrivedAt = kNow - 60'000,
                                              .leavesAt = kNow + 252'000}};
  state.kitchen.counter.nextAt = kNow + 3'600'000;
  return state;
}

// The pictures of a step: what the server shows, the full paint, and where they differ.
struct Comparison {
  QImage screen;
  QImage painted;
  QImage difference;
  int differing = 0;
  QRect bounds;
};

Comparison compare(const QImage& screen, const QImage& painted) {
  Comparison result{.screen = screen,
                    .painted = painted,
                    .difference = QImage(screen.size(), QImage::Format_RGB32),
                    .differing = 0,
                    .bounds = QRect()};
  result.difference.fill(Qt::black);
  if (screen.size() != painted.size()) {
    result.differing = screen.width() * screen.height();
    result.bounds = screen.rect();
    return result;
  }
  for (int y = 0; y < screen.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      const int d =
          std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
      if (d > kTolerance) {
        ++result.differing;
        result.bounds |= QRect(x, y, 1, 1);
        result.difference.setPixel(x, y, qRgb(255, 255 - std::min(255, d * 2), 0));
      }
    }
  }
  return result;
}

class WindowOnXServer : public ::testing::Test {
 protected:
  WindowOnXServer() {
    // Started as the game starts, from a store that holds the game in the middle.
    auto store = std::make_shared<MemoryPersistStore>();
    store->saveGameState(midGame());
    BootOptions options;
    options.store = store;
    // The clock stands still: nothing moves between the server's picture and the paint.
    // Steps that let time pass move it on themselves.
    options.clock = [this] { return now; };
    options.platformLang = "en_US";
    options.updateSource = std::nullopt;
    controller = GameController::boot(windowRequests, options);
    window = std::make_unique<GameWindow>(*controller);
    window->setQuitHandler([] {});
    window->move(0, 0);
    window->show();
    // The pointer rests off the window, so nothing is hovered but what a step clicks.
    QCursor::setPos(window->screen(), window->screen()->geometry().bottomRight());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A click at a point of a control, delivered to the window as the window system would.
  void click(const QWidget& control, QPoint inside) const {
    const QPoint at = window->mapFromCanvas(QPointF(control.mapTo(window->canvas(), inside)));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    // The pointer leaves again, so no hover effect or tip is left behind.
    QTest::mouseMove(window->windowHandle(), QPoint(-20, -20));
  }
  void clickCentre(const QWidget& control) const { click(control, control.rect().center()); }

  // The real X pointer moved onto plot `index` (a small move on it, then a rest): whether its tip
  // showed.
  bool restPointerOnPlot(int64_t index) {
    auto* grid = find<PlotGrid>();
    if (!grid) return false;
    const QPoint tile = PlotGrid::tileRect(index).center();
    const QPoint global =
        window->mapToGlobal(window->mapFromCanvas(QPointF(grid->mapTo(window->canvas(), tile))));
    // xdotool moves in the server's pixels, which a scale factor makes more than Qt's.
    const QPoint device = (QPointF(global) * window->devicePixelRatio()).toPoint();
    for (const QPoint at : {device, device + QPoint(2, 1)}) {
      QProcess::execute("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
      QTest::qWait(50);
    }
    return QTest::qWaitFor([] { return ThemeTip::shown() != nullptr; }, 1500);
  }
  // The real pointer off the window, and the tip gone.
  static void pointerOff() {
    QProcess::execute("xdotool", {"mousemove", "2559", "2159"});
    EXPECT_TRUE(QTest::qWaitFor([] { return ThemeTip::shown() == nullptr; }, 1000));
  }

  // A line typed into the command field and sent with Return.
  void type(const std::string& line) {
    auto* field = static_cast<CommandField*>(find<QWidget>("commandField"));
    if (!field) return;
    QTest::keyClicks(field->input(), QString::fromStdString(line));
    QTest::keyClick(field->input(), Qt::Key_Return);
  }

  // Turns the mouse wheel over a scrolling list, `notches` down (up when negative).
  static void wheel(QAbstractScrollArea& list, int notches) {
    QWidget* viewport = list.viewport();
    const QPointF at = viewport->rect().center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  }

  template <typename T>
  T* find(const char* name = nullptr) const {
    T* found = name ? window->canvas()->findChild<T*>(name) : window->canvas()->findChild<T*>();
    EXPECT_NE(found, nullptr) << (name ? name : "child");
    return found;
  }
  QWidget* view(const char* id) const { return find<QWidget>(("view:" + std::string(id)).c_str()); }
  StockRail* rail() const { return find<StockRail>(); }
  SeedButton* seed(const std::string& id) const {
    for (SeedButton* button : rail()->buttons()) {
      if (button->id() == id) return button;
    }
    ADD_FAILURE() << "no seed button " << id;
    return nullptr;
  }
  QScrollArea* railList() const { return rail()->findChild<QScrollArea*>(); }
  PanelList* shownList() const {
    QWidget* body = window->canvas()->viewBody();
    if (auto* tabbed = dynamic_cast<TabbedPanelView*>(body)) return tabbed->list();
    if (auto* inv = dynamic_cast<InvView*>(body)) return inv->list();
    ADD_FAILURE() << "no list on this tab";
    return nullptr;
  }
  PanelSubtabs* shownSubtabs() const {
    QWidget* body = window->canvas()->viewBody();
    if (auto* tabbed = dynamic_cast<TabbedPanelView*>(body)) return tabbed->subtabs();
    ADD_FAILURE() << "no sub-tabs on this tab";
    return nullptr;
  }
  void clickSubtab(int index) {
    PanelSubtabs* tabs = shownSubtabs();
    if (tabs) click(*tabs, tabs->buttonRect(index).center());
  }

  QImage settledScreen() const { return testing::settledScreen(*window); }

  // Compares the server's picture with a full paint; on a difference writes both pictures and
  // their difference (changed pixels in red to yellow) and names the folder.
  void expectShownAsPainted(const std::string& step) {
    QToolTip::hideText();
    const QImage screen = settledScreen();
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Comparison result = compare(screen, painted);
    ++steps;
    // Set HEDGELOOM_SCREEN_SHOTS to a folder to keep what the server showed at every step.
    if (const QString shots = qEnvironmentVariable("HEDGELOOM_SCREEN_SHOTS"); !shots.isEmpty()) {
      QDir().mkpath(shots);
      screen.save(QStringLiteral("%1/%2-%3.png")
                      .arg(shots)
                      .arg(steps, 2, 10, QChar('0'))
                      .arg(fileName(step)));
    }
    if (result.differing == 0) return;
    const QString folder = failureFolder(step);
    result.screen.save(folder + "/server.png");
    result.painted.save(folder + "/painted.png");
    result.difference.save(folder + "/difference.png");
    ADD_FAILURE() << "step \"" << step << "\": " << result.differing
                  << " pixels on the server differ from a full paint, within x "
                  << result.bounds.left() << ".." << result.bounds.right() << ", y "
                  << result.bounds.top() << ".." << result.bounds.bottom() << " (window "
                  << screen.width() << "×" << screen.height() << "); pictures in "
                  << folder.toStdString();
  }

  // `step` with everything but letters and digits as dashes.
  static QString fileName(const std::string& step) {
    QString name = QString::fromStdString(step);
    for (QChar& c : name) {
      if (!c.isLetterOrNumber()) c = '-';
    }
    return name;
  }

  static QString failureFolder(const std::string& step) {
    QString base = qEnvironmentVariable("HEDGELOOM_SCREEN_FAILURES");
    if (base.isEmpty()) base = QDir::tempPath() + "/hedgeloom-screen-failures";
    const QString folder = base + "/" + fileName(step);
    QDir().mkpath(folder);
    return folder;
  }

  // A second of the game: the timers on the field and the burners move, as they do every second.
  void aSecondPasses() {
    now += 1'000;
    controller->tickOnce();
  }

  TimeMs now = kNow;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> controller;
  std::unique_ptr<GameWindow> window;
  int steps = 0;
};

TEST_F(WindowOnXServer, EveryStepOfAGameIsShownAsAFreshPaintWouldShowIt) {
  const auto firstEmptyPlot = [this] {
    const auto& slots = controller->state().slots;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].type == SlotType::empty) return static_cast<int64_t>(i);
    }
    return int64_t{-1};
  };
  struct Step {
    const char* label;
    std::function<void()> act;
  };
  const std::vector<Step> script = {
      {"start on the garden", [] {}},
      {"a second at 100", [&] { aSecondPasses(); }},
      {"select carrot", [&] { clickCentre(*seed("carrot")); }},
      {"sell onion 7", [&] { type("sell onion 7"); }},
      {"lang pl", [&] { type("lang pl"); }},
      {"scroll the rail down", [&] { wheel(*railList(), 3); }},
      {"lang en", [&] { type("lang en"); }},
      {"scroll the rail up", [&] { wheel(*railList(), -3); }},
      {"clear the selection", [&] { clickCentre(*seed("carrot")); }},
      {"shop tab", [&] { clickCentre(*find<QWidget>("tab:shop")); }},
      {"scroll the buy list", [&] { wheel(*shownList(), 4); }},
      {"shop sell sub-tab", [&] { clickSubtab(1); }},
      {"sell a row by click", [&] { clickCentre(*shownList()->itemWidgets().front()); }},
      {"scroll the sell list", [&] { wheel(*shownList(), 2); }},
      {"shop buy sub-tab", [&] { clickSubtab(0); }},
      {"tools tab", [&] { clickCentre(*find<QWidget>("tab:tools")); }},
      {"tools sell sub-tab", [&] { clickSubtab(1); }},
      {"tools upgrades sub-tab", [&] { clickSubtab(2); }},
      {"scroll the upgrades", [&] { wheel(*shownList(), 5); }},
      {"kitchen tab", [&] { clickCentre(*find<QWidget>("tab:kitchen")); }},
      {"scroll the recipes", [&] { wheel(*shownList(), 4); }},
      {"kitchen counter sub-tab", [&] { clickSubtab(1); }},
      {"counter in Polish", [&] { type("lang pl"); }},
      {"cook sub-tab in Polish", [&] { clickSubtab(0); }},
      {"back to English", [&] { type("lang en"); }},
      {"inventory tab", [&] { clickCentre(*find<QWidget>("tab:inv")); }},
      {"scroll the inventory", [&] { wheel(*shownList(), 3); }},
      {"back to the garden", [&] { clickCentre(*find<QWidget>("tab:garden")); }},
      {"scroll the rail to the beehive", [&] { railList()->ensureWidgetVisible(seed("beehive")); }},
      {"select the beehive", [&] { clickCentre(*seed("beehive")); }},
      {"place the last hive",
       [&] {
         auto* grid = find<PlotGrid>();
         click(*grid, PlotGrid::tileRect(firstEmptyPlot()).center());
       }},
      {"plant carrot", [&] { type("plant carrot " + std::to_string(firstEmptyPlot() + 1)); }},
      {"zoom 125", [&] { type("zoom 125"); }},
      {"a second at 125", [&] { aSecondPasses(); }},
      {"sell onion 1 at 125", [&] { type("sell onion 1"); }},
      {"select lettuce at 125", [&] { clickCentre(*seed("lettuce")); }},
      {"scroll the rail at 125", [&] { wheel(*railList(), 3); }},
      {"scroll the rail back at 125", [&] { wheel(*railList(), -3); }},
      {"lang pl at 125", [&] { type("lang pl"); }},
      {"kitchen at 125", [&] { clickCentre(*find<QWidget>("tab:kitchen")); }},
      {"counter at 125", [&] { clickSubtab(1); }},
      {"lang en at 125", [&] { type("lang en"); }},
      {"garden at 125", [&] { clickCentre(*find<QWidget>("tab:garden")); }},
      {"zoom 150", [&] { type("zoom 150"); }},
      {"a second at 150", [&] { aSecondPasses(); }},
      {"kitchen at 150", [&] { clickCentre(*find<QWidget>("tab:kitchen")); }},
      {"scroll the recipes at 150", [&] { wheel(*shownList(), 4); }},
      {"a second in the kitchen at 150", [&] { aSecondPasses(); }},
      {"garden at 150", [&] { clickCentre(*find<QWidget>("tab:garden")); }},
      {"zoom 175", [&] { type("zoom 175"); }},
      {"a second at 175", [&] { aSecondPasses(); }},
      {"select onion at 175", [&] { clickCentre(*seed("onion")); }},
      {"sell onion 1 at 175", [&] { type("sell onion 1"); }},
      {"a second more at 175", [&] { aSecondPasses(); }},
      {"zoom 100", [&] { type("zoom 100"); }},
      {"sell lettuce 2 at 100", [&] { type("sell lettuce 2"); }},
      {"collapse", [&] { clickCentre(*find<QWidget>("chrome")); }},
      {"expand", [&] { clickCentre(*find<QWidget>("chrome")); }},
      {"shop after expanding", [&] { clickCentre(*find<QWidget>("tab:shop")); }},
  };
  for (const Step& step : script) {
    step.act();
    expectShownAsPainted(step.label);
  }
  EXPECT_EQ(steps, static_cast<int>(script.size()));
  // The script did what it meant to: the hive is on the field and onions were sold.
  EXPECT_EQ(itemCount(controller->state(), "beehive"), 0);
  EXPECT_EQ(stockCount(controller->state(), "onion"), 3);
  EXPECT_EQ(stockCount(controller->state(), "grass"), 1);
}

// The fourth field row moves the grid to the top right, its first row level with the first seed
// button; the window shows it as a full paint would, at either zoom.
TEST_F(WindowOnXServer, TheFourthRowLinesUpWithTheFirstSeed) {
  controller->edit([](CommandContext& ctx) {
    SystemRandom random;
    expandExtraRow(ctx.state, kNow, random);
  });
  expectShownAsPainted("four rows");
  auto* grid = find<PlotGrid>();
  ASSERT_FALSE(rail()->buttons().empty());
  const SeedButton& first = *rail()->buttons().front();
  EXPECT_EQ(grid->mapTo(window.get(), QPoint(0, 0)).y(),
            first.mapTo(window.get(), QPoint(0, 0)).y());
  // The grid ends at the pane's inner right edge, as the tab row does.
  auto* lastTab = find<QWidget>("tab:inv");
  EXPECT_EQ(grid->mapTo(window.get(), QPoint(grid->width(), 0)).x(),
            lastTab->mapTo(window.get(), QPoint(lastTab->width(), 0)).x());
  type("zoom 125");
  expectShownAsPainted("four rows at 125");
  type("zoom 100");
  expectShownAsPainted("four rows back at 100");
}

// The lists of the panel tabs lie on the pane: the gap under a row has the pane's colour (the
// translucent panel over the page), not the page's own colour.
TEST_F(WindowOnXServer, PanelListsLieOnThePanelColour) {
  for (const char* tab : {"shop", "tools", "kitchen", "inv"}) {
    clickCentre(*find<QWidget>(("tab:" + std::string(tab)).c_str()));
    const QImage screen = settledScreen();
    PanelList* list = shownList();
    ASSERT_NE(list, nullptr) << tab;
    PanelRow* row = nullptr;
    for (QWidget* item : list->itemWidgets()) {
      if ((row = dynamic_cast<PanelRow*>(item))) break;
    }
    ASSERT_NE(row, nullptr) << tab;
    auto* pane = find<QWidget>("playPane");
    const QPoint gap = row->mapTo(window.get(), QPoint(row->width() / 2, row->height() - 2));
    const QPoint paneInside(pane->mapTo(window.get(), QPoint(3, 0)).x(), gap.y());
    // The server's picture is in its own pixels, more than Qt's under a scale factor.
    const auto shown = [&](QPoint at) {
      return QColor(screen.pixel((QPointF(at) * window->devicePixelRatio()).toPoint()))
          .name()
          .toStdString();
    };
    const std::string underRow = shown(gap);
    EXPECT_EQ(underRow, shown(paneInside)) << tab;
    EXPECT_NE(underRow, "#0f1216") << tab;
  }
}

// The real pointer moved onto a plot by the X server, and resting there, shows the plot's tip at
// every zoom: at zoom 100 the canvas is a plain child of the window, at other zooms it is shown
// through a graphics view.
TEST_F(WindowOnXServer, RestingTheRealPointerOnAPlotShowsItsTip) {
  for (const char* zoom : {"100", "125", "150", "100"}) {
    SCOPED_TRACE(std::string("zoom ") + zoom);
    type(std::string("zoom ") + zoom);
    QTest::qWait(100);
    EXPECT_TRUE(restPointerOnPlot(9));
    // The tip of the tile under the pointer: hit areas lie where the tiles are drawn.
    if (ThemeTip* tip = ThemeTip::shown()) {
      EXPECT_TRUE(tip->text().startsWith("slot 10\n")) << tip->text().toStdString();
    }
    pointerOff();
  }
}

// Without a compositor a translucent window is black where it is not opaque; the tip over the
// field never shows a black frame, and has its shadow while a compositor runs. The compositor
// starts and stops while the game runs.
TEST_F(WindowOnXServer, ATipOverTheFieldHasNoBlackFrameWithOrWithoutACompositor) {
  const auto blackPixels = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == 0;
    }
    return count;
  };
  for (const bool composited : {false, true, false}) {
    SCOPED_TRACE(composited ? "with xcompmgr" : "without a compositor");
    QProcess compositor;
    if (composited) {
      compositor.start("xcompmgr", {});
      ASSERT_TRUE(compositor.waitForStarted()) << "install xcompmgr (scripts/setup)";
      ASSERT_TRUE(QTest::qWaitFor([] { return compositorRunning(); }, 5000));
    } else {
      ASSERT_FALSE(compositorRunning());
    }
    ASSERT_TRUE(restPointerOnPlot(9));
    ThemeTip* tip = ThemeTip::shown();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->composited(), composited);
    QTest::qWait(300);
    const QRect frame = tip->frameGeometry();
    const QRect box = tip->boxRect().translated(frame.topLeft());
    const QImage shown = window->screen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                             .toImage();
    EXPECT_EQ(blackPixels(shown), 0);
    // The rows under the box, with and then without the tip.
    const QRect under(box.left(), box.bottom() + 3, box.width(), 3);
    const QImage withTip = window->screen()
                               ->grabWindow(0, under.x(), under.y(), under.width(), under.height())
                               .toImage();
    pointerOff();
    QTest::qWait(300);
    const QImage without = window->screen()
                               ->grabWindow(0, under.x(), under.y(), under.width(), under.height())
                               .toImage();
    int darker = 0;
    for (int y = 0; y < under.height(); ++y) {
      for (int x = 0; x < under.width(); ++x) {
        darker += qGray(withTip.pixel(x, y)) + 3 < qGray(without.pixel(x, y));
      }
    }
    if (composited) {
      EXPECT_GT(darker, under.width()) << "no shadow under the tip";
    } else {
      EXPECT_EQ(frame, box) << "no room for a shadow without a compositor";
    }
    if (composited) {
      compositor.terminate();
      ASSERT_TRUE(compositor.waitForFinished());
      ASSERT_TRUE(QTest::qWaitFor([] { return !compositorRunning(); }, 5000));
    }
  }
}

}  // namespace
}  // namespace hedgeloom
