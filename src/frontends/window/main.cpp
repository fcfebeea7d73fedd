// hedgeloom: starts the game in its own frameless window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/controller/game_controller.h"
#include "app/platform/command_line.h"
#include "app/platform/desktop_shell.h"
#include "app/save/save_location.h"
#include "app/save/save_lock.h"
#include "ui/platform/first_frame.h"
#include "ui/platform/font_configuration.h"
#include "ui/shell/hedgeloom_app.h"
#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/stealth_theme.h"

namespace {

// Without a display the toolkit would abort with its own message; say what to run instead.
bool displayAvailable() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The update check waits until the window is up: setting up TLS takes longer than the first frame.
constexpr std::chrono::milliseconds kUpdateCheckDelay{1500};

}  // namespace

int main(int argc, char** argv) {
  // Read before the toolkit connects to a display, so --help works without one.
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Hedgeloom, the idle gardening and cooking game, in a small window dressed as a terminal. "
      "hedgeloom-tty plays the same game in a terminal. The toolkit's own options (such as "
      "-platform) are taken too.");
  hedgeloom::addToolkitOptions(parser);
  if (const std::optional<int> status =
          hedgeloom::parseCommandLine(parser, hedgeloom::argumentList(argc, argv))) {
    return *status;
  }
  if (!displayAvailable()) {
    std::puts(
        "hedgeloom: no display found (DISPLAY is not set); play in the terminal with "
        "hedgeloom-tty");
    return 1;
  }
  // Read while the application connects to the display and the game boots.
  std::jthread fontConfiguration = hedgeloom::readFontConfigurationAhead();
  QApplication app(argc, argv);
  // Lets the desktop match the window to its menu entry (the installed .desktop file).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.hedgeloom.Hedgeloom"));

  // One copy of the game per save file: a second one would overwrite the first one's progress.
  const hedgeloom::SaveLocation location = hedgeloom::saveLocationFromEnvironment();
  const hedgeloom::SaveLock::Outcome locked = hedgeloom::prepareSaveDirectory(location)
                                                  ? hedgeloom::SaveLock::acquire(location.file)
                                                  : hedgeloom::SaveLock::Outcome{};
  if (locked.heldElsewhere) {
    std::fprintf(stderr, "%s: the game is already running on %s\n", argv[0], location.file.c_str());
    return 1;
  }

  hedgeloom::DesktopShell shell;
  hedgeloom::BootOptions options;
  options.updateDelay = kUpdateCheckDelay;
  const std::unique_ptr<hedgeloom::GameController> controller =
      hedgeloom::GameController::boot(shell, options);

  fontConfiguration.join();
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);
  // Emoji decoded once are read back from the cache on later starts.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty()) {
    hedgeloom::keepEmojiBitmapsIn(cache + QStringLiteral("/hedgeloom/emoji-bitmaps"));
  }
  hedgeloom::HedgeloomApp window(*controller);
  // The window answers the channel from here on: expanded at 100 %, not kept on top.
  shell.setOverlaySize(controller->expanded(), controller->ctx().uiScale);
  shell.setAlwaysOnTop(false);
  hedgeloom::reportFirstFrame(window);
  window.show();
  return app.exec();
}
