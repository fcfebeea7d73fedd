// hedgeloom: starts the game in its own frameless window.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "app/controller/game_controller.h"
#include "app/platform/desktop_shell.h"
#include "core/garden/new_game.h"
#include "core/l10n/l10n.h"
#include "core/save/game_repository.h"
#include "core/save/memory_persist_store.h"
#include "ui/shell/hedgeloom_app.h"
#include "ui/theme/stealth_theme.h"

namespace {

// Without a display the toolkit would abort with its own message; say what to run instead.
bool displayAvailable() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// ---- Stand-in boot, until the controller's own boot is in: a memory store (nothing survives the
// run), the loaded or new game, and the controller on top. Replace with the real boot.
std::unique_ptr<hedgeloom::GameController> bootController(hedgeloom::DesktopShell& shell) {
  using namespace hedgeloom;
  auto store = std::make_shared<MemoryPersistStore>();
  const StateRules rules{
      .repair = [](GameState& state, TimeMs now) { hydrate(state, now); },
      .createNew = [](TimeMs now) { return createDefaultState(now); },
  };
  CommandContext ctx =
      bootCommandContext(store, rules, QLocale::system().name().toStdString(), systemClockMs());
  auto controller = std::make_unique<GameController>(std::move(ctx), store, shell);
  GameController* game = controller.get();
  game->ctx().onUiScale = [game](int percent) {
    game->shell().setOverlaySize(game->expanded(), percent);
  };
  game->ctx().log.log(msg("boot_online"), LogKind::system);
  game->startTick();
  return controller;
}
// ---- End of the stand-in boot.

}  // namespace

int main(int argc, char** argv) {
  if (!displayAvailable()) {
    std::puts(
        "hedgeloom: no display found (DISPLAY is not set); play in the terminal with "
        "hedgeloom-tty");
    return 1;
  }
  QApplication app(argc, argv);
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);

  hedgeloom::DesktopShell shell;
  const std::unique_ptr<hedgeloom::GameController> controller = bootController(shell);
  hedgeloom::HedgeloomApp window(*controller);
  // The window answers the channel from here on: expanded at 100 %, not kept on top.
  shell.setOverlaySize(controller->expanded(), controller->ctx().uiScale);
  shell.setAlwaysOnTop(false);
  window.show();
  return app.exec();
}
