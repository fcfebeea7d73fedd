// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the busy four-row field as the stretched window shows it at zoom 175.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "app/controller/game_controller.h"
#include "app/platform/window_requests.h"
#include "busy_garden.h"
#include "core/l10n/l10n.h"
#include "ui/theme/stealth_theme.h"
#include "ui/views/plot_grid.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kNow = 1800000000000;
// Zoom 175 stretches the 520 × 540 canvas by this much.
constexpr double kZoom = 1.75;

// One full repaint of the grid into an image the size of its stretched area on screen. The clock
// stands still, so every repaint draws the same picture.
void BM_PlotGridRepaintZoom175(benchmark::State& bench) {
  WindowRequests windowRequests;
  CommandContext ctx;
  ctx.state = bench::busyGarden(kNow);
  ctx.clock = [] { return kNow; };
  GameController controller(std::move(ctx), nullptr, windowRequests);
  PlotGrid grid(controller);
  const QSize size = grid.size();
  QImage image((QSizeF(size) * kZoom).toSize(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : bench) {
    image.fill(palette::background);
    QPainter painter(&image);
    painter.scale(kZoom, kZoom);
    grid.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  if (const char* out = std::getenv("GARDEN_BENCH_IMAGE")) image.save(QString::fromLocal8Bit(out));
}
BENCHMARK(BM_PlotGridRepaintZoom175)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hedgeloom

int main(int argc, char** argv) {
  // No display is needed; the picture is drawn into an image.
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
