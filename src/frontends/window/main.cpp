// SPDX-License-Identifier: GPL-3.0-or-later
// hedgeloom: starts the game in its own frameless window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/controller/game_controller.h"
#include "app/platform/already_running.h"
#include "app/platform/command_line.h"
#include "app/platform/desktop_shell.h"
#include "app/platform/instance_channel.h"
#include "app/save/save_location.h"
#include "app/save/save_lock.h"
#include "ui/accessibility/accessibility.h"
#include "ui/platform/first_frame.h"
#include "ui/platform/font_configuration.h"
#include "ui/shell/game_window.h"
#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/stealth_theme.h"

namespace {

// Without a display the toolkit would abort with its own message; say what to run instead.
bool displayAvailable() {
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The token a launcher passes so that the new window may take the focus: Wayland's activation
// token, or X11's startup notification id.
std::string startupToken() {
  for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return {};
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
  // The desktop's permission to take the focus; the toolkit consumes these while it starts.
  const std::string activationToken = startupToken();

  // One copy of the game per save file: a second one would overwrite the first one's progress.
  const hedgeloom::SaveLocation location = hedgeloom::saveLocationFromEnvironment();
  const hedgeloom::SaveLock::Outcome locked = hedgeloom::prepareSaveDirectory(location)
                                                  ? hedgeloom::SaveLock::acquire(location.file)
                                                  : hedgeloom::SaveLock::Outcome{};
  const QString socketPath = hedgeloom::instanceSocketPath(location.file);
  if (locked.heldElsewhere) {
    // Started again from the menu: the running window comes forward instead.
    QCoreApplication probe(argc, argv);
    if (hedgeloom::requestActivation(socketPath, activationToken)) return 0;
    // The other copy is the terminal version, or a window that does not answer.
    hedgeloom::reportAlreadyRunning(argv[0], location.file);
    return 1;
  }

  // Read while the application connects to the display and the game boots.
  std::jthread fontConfiguration = hedgeloom::readFontConfigurationAhead();
  QApplication app(argc, argv);
  // Lets the desktop match the window to its menu entry (the installed .desktop file).
  QGuiApplication::setDesktopFileName(QStringLiteral("io.hedgeloom.Hedgeloom"));

  hedgeloom::DesktopShell shell;
  hedgeloom::BootOptions options;
  options.updateDelay = kUpdateCheckDelay;
  const std::unique_ptr<hedgeloom::GameController> controller =
      hedgeloom::GameController::boot(shell, options);

  fontConfiguration.join();
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);
  // Screen readers get descriptions of the painted controls, made only when they ask.
  hedgeloom::installAccessibility();
  // Emoji decoded once are read back from the cache on later starts.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (!cache.isEmpty()) {
    hedgeloom::keepEmojiBitmapsIn(cache + QStringLiteral("/hedgeloom/emoji-bitmaps"));
  }
  hedgeloom::GameWindow window(*controller);
  // The window answers the channel from here on: expanded at 100 %, not kept on top.
  shell.setOverlaySize(controller->expanded(), controller->ctx().uiScale);
  shell.setAlwaysOnTop(false);
  // A later start on the same save file brings this window forward.
  hedgeloom::InstanceServer instances(
      [&window](const std::string& token) { window.comeForward(token); });
  instances.listen(socketPath);
  hedgeloom::reportFirstFrame(window);
  window.show();
  return app.exec();
}
