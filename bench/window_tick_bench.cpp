// SPDX-License-Identifier: GPL-3.0-or-later
// A second of the busy four-row field in the whole window: the tick and every repaint it causes,
// with what it costs besides time, per tick: the widgets painted, the colour emoji decoded, the
// log rows laid out, the stock rail's refreshes that looked at the game again, the grounds under
// the tiles' timers painted anew instead of copied and, zoomed, the device pixels painted afresh.
// At zoom 100 (on an empty log and on a full one) and 125 (the offscreen screen is too small for
// more); and, zoomed, a switch of tabs, which paints most of the window afresh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "app/controller/game_controller.h"
#include "app/platform/window_requests.h"
#include "busy_garden.h"
#include "core/l10n/l10n.h"
#include "core/save/memory_persist_store.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/game_window.h"
#include "ui/shell/stretched_canvas.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/theme/paint_caches.h"
#include "ui/theme/stealth_theme.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kStart = 1800000000000;

// Counts the paint events every widget of the application receives.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// The busy field in a shown window at `zoom`, after the first seconds have decoded, laid out and
// kept what every later second draws.
struct BusyWindow {
  explicit BusyWindow(int zoom, bool fullLog = false) {
    auto store = std::make_shared<MemoryPersistStore>();
    store->saveGameState(bench::busyGarden(kStart));
    BootOptions options;
    options.store = store;
    options.clock = [this] { return now; };
    options.platformLang = "en_US";
    options.updateSource = std::nullopt;
    game = GameController::boot(windowRequests, options);
    window = std::make_unique<GameWindow>(*game);
    window->setQuitHandler([] {});
    window->show();
    if (fullLog) {
      for (int i = 0; i < 200; ++i) game->logLine("🧺 line " + std::to_string(i), "dim");
    }
    if (zoom != 100) game->runCommand("zoom " + std::to_string(zoom));
    for (int i = 0; i < 5; ++i) aSecond();
  }

  void aSecond() {
    now += 1'000;
    game->tickOnce();
    QApplication::processEvents();
  }

  // The stretched canvas's proxy, or null at zoom 100.
  StretchedCanvasItem* stretched() const {
    return dynamic_cast<StretchedCanvasItem*>(window->canvas()->graphicsProxyWidget());
  }

  TimeMs now = kStart;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> game;
  std::unique_ptr<GameWindow> window;
};

// Arguments: the zoom in percent, and 1 for a full log (200 lines) before the ticks.
void BM_BusyWindowTick(benchmark::State& bench) {
  BusyWindow busy(static_cast<int>(bench.range(0)), bench.range(1) != 0);
  // The pane of the log as shown after the warm-up (null if the tab's body was made anew since).
  const QPointer<TerminalPane> log = busy.window->canvas()->findChild<TerminalPane*>();
  PaintCaches& caches = busy.window->canvas()->paintCaches();
  PaintCounter counter;
  const int decodes = caches.emojiDecodes;
  const int rows = log ? log->rowsLaidOut() : 0;
  const QPointer<StockRail> rail = busy.window->canvas()->findChild<StockRail*>();
  const int railLooks = rail ? rail->lookedAgain() : 0;
  const QPointer<PlotGrid> grid = busy.window->canvas()->findChild<PlotGrid*>();
  const int grounds = grid ? grid->lowerGroundsPainted() : 0;
  double pixels = 0;
  for (auto _ : bench) {
    busy.aSecond();
    if (StretchedCanvasItem* stretched = busy.stretched()) {
      pixels += static_cast<double>(stretched->lastPaint().pixels);
    }
  }
  const auto ticks = static_cast<double>(bench.iterations());
  bench.counters["paints/tick"] = counter.paints / ticks;
  bench.counters["emoji decodes/tick"] = (caches.emojiDecodes - decodes) / ticks;
  bench.counters["log rows/tick"] = ((log ? log->rowsLaidOut() : 0) - rows) / ticks;
  bench.counters["rail refreshes/tick"] = ((rail ? rail->lookedAgain() : 0) - railLooks) / ticks;
  bench.counters["strip grounds/tick"] =
      ((grid ? grid->lowerGroundsPainted() : 0) - grounds) / ticks;
  bench.counters["pixels afresh/tick"] = pixels / ticks;
}
BENCHMARK(BM_BusyWindowTick)
    ->ArgNames({"zoom", "full log"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({125, 0})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

// A switch between the garden and the shop in the zoomed window: most of the window is painted
// afresh, band by band. Argument: the zoom in percent.
void BM_ZoomedTabSwitch(benchmark::State& bench) {
  BusyWindow busy(static_cast<int>(bench.range(0)));
  bool shop = false;
  double bands = 0;
  for (auto _ : bench) {
    shop = !shop;
    busy.game->setView(shop ? "shop" : "garden");
    QApplication::processEvents();
    if (StretchedCanvasItem* stretched = busy.stretched()) bands += stretched->lastPaint().bands;
  }
  bench.counters["bands/switch"] = bands / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_ZoomedTabSwitch)->Arg(125)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hedgeloom

int main(int argc, char** argv) {
  // No display is needed: the window is painted into the offscreen platform's images.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
