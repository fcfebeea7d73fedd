// SPDX-License-Identifier: GPL-3.0-or-later
// A second of the busy four-row field in the whole window: the tick and every repaint it causes,
// with what it costs besides time, per tick: the widgets painted, the colour emoji decoded, the
// log rows laid out, the stock rail's refreshes that looked at the game again and the grounds
// under the tiles' timers painted anew instead of copied. At zoom 100 and 175, on an empty log
// and on a full one.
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

// Arguments: the zoom in percent, and 1 for a full log (200 lines) before the ticks.
void BM_BusyWindowTick(benchmark::State& bench) {
  TimeMs now = kStart;
  WindowRequests windowRequests;
  // Started as the game starts, from a store that holds the busy field.
  auto store = std::make_shared<MemoryPersistStore>();
  store->saveGameState(bench::busyGarden(kStart));
  BootOptions options;
  options.store = store;
  options.clock = [&now] { return now; };
  options.platformLang = "en_US";
  options.updateSource = std::nullopt;
  std::unique_ptr<GameController> game = GameController::boot(windowRequests, options);
  GameController& controller = *game;
  GameWindow window(controller);
  window.setQuitHandler([] {});
  window.show();
  if (bench.range(1) != 0) {
    for (int i = 0; i < 200; ++i) controller.logLine("🧺 line " + std::to_string(i), "dim");
  }
  const int zoom = static_cast<int>(bench.range(0));
  if (zoom != 100) controller.runCommand("zoom " + std::to_string(zoom));
  // The first seconds decode, lay out and keep what every later second draws.
  for (int i = 0; i < 5; ++i) {
    now += 1'000;
    controller.tickOnce();
    QApplication::processEvents();
  }
  // The pane of the log as shown after the warm-up (null if the tab's body was made anew since).
  const QPointer<TerminalPane> log = window.canvas()->findChild<TerminalPane*>();
  PaintCaches& caches = window.canvas()->paintCaches();
  PaintCounter counter;
  const int decodes = caches.emojiDecodes;
  const int rows = log ? log->rowsLaidOut() : 0;
  const QPointer<StockRail> rail = window.canvas()->findChild<StockRail*>();
  const int railLooks = rail ? rail->lookedAgain() : 0;
  const QPointer<PlotGrid> grid = window.canvas()->findChild<PlotGrid*>();
  const int grounds = grid ? grid->lowerGroundsPainted() : 0;
  for (auto _ : bench) {
    now += 1'000;
    controller.tickOnce();
    QApplication::processEvents();
  }
  const auto ticks = static_cast<double>(bench.iterations());
  bench.counters["paints/tick"] = counter.paints / ticks;
  bench.counters["emoji decodes/tick"] = (caches.emojiDecodes - decodes) / ticks;
  bench.counters["log rows/tick"] = ((log ? log->rowsLaidOut() : 0) - rows) / ticks;
  bench.counters["rail refreshes/tick"] = ((rail ? rail->lookedAgain() : 0) - railLooks) / ticks;
  bench.counters["strip grounds/tick"] =
      ((grid ? grid->lowerGroundsPainted() : 0) - grounds) / ticks;
}
BENCHMARK(BM_BusyWindowTick)
    ->ArgNames({"zoom", "full log"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({125, 0})
    ->Args({175, 0})
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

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
