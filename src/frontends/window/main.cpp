// SPDX-License-Identifier: GPL-3.0-or-later
// hedgeloom: starts the game in its own frameless window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QThread>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/controller/game_controller.h"
#include "app/platform/already_running.h"
#include "app/platform/command_line.h"
#include "app/platform/disguise.h"
#include "app/platform/instance_channel.h"
#include "app/platform/signal_pipe.h"
#include "app/platform/window_requests.h"
#include "app/save/file_persist_store.h"
#include "app/save/save_location.h"
#include "app/save/save_lock.h"
#include "ui/accessibility/accessibility.h"
#include "ui/platform/first_frame.h"
#include "ui/platform/font_configuration.h"
#include "ui/platform/window_icon.h"
#include "ui/shell/game_window.h"
#include "ui/shell/quit_flow.h"
#include "ui/shell/stealth_switch.h"
#include "ui/shell/window_placement.h"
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
// How long a second start waits for a copy that holds the save but does not answer yet.
constexpr std::chrono::milliseconds kOtherCopyStartMs{5000};

// The folder for caches: XDG_CACHE_HOME when it is an absolute path, else ~/.cache; none without
// a home (Qt would then answer "/.cache", a folder of the whole system) and relative paths are
// ignored, as the XDG rules say.
QString cacheFolder() {
  const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  const QString home = qEnvironmentVariable("HOME");
  if (!home.isEmpty() && QDir::isAbsolutePath(home)) return home + QStringLiteral("/.cache");
  return {};
}

// While the toolkit connects to the display: a display that does not answer makes it abort with
// a page about reinstalling; instead one line says which display failed and why, and the program
// ends with status 1. What the toolkit says meanwhile is held back: the first line is the reason
// given, and all of it is passed on once the display is open.
class ConnectingToDisplay {
 public:
  ConnectingToDisplay() { previous_ = qInstallMessageHandler(&ConnectingToDisplay::handle); }
  ~ConnectingToDisplay() {
    qInstallMessageHandler(previous_);
    for (const Held& held : held_) {
      const QMessageLogContext context(nullptr, 0, nullptr, held.category.c_str());
      if (previous_) previous_(held.type, context, held.text);
    }
    held_.clear();
  }
  ConnectingToDisplay(const ConnectingToDisplay&) = delete;
  ConnectingToDisplay& operator=(const ConnectingToDisplay&) = delete;

 private:
  struct Held {
    QtMsgType type;
    std::string category;
    QString text;
  };

  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
      held_.push_back({type, context.category ? context.category : "default", text});
      return;
    }
    std::string displays;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
      if (const char* value = std::getenv(name); value && *value) {
        displays += (displays.empty() ? "" : ", ") + std::string(name) + "=" + value;
      }
    }
    if (displays.empty()) {
      displays = "QT_QPA_PLATFORM=" + qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    }
    const std::string reason =
        held_.empty() ? "it does not answer" : held_.front().text.simplified().toStdString();
    std::fprintf(stderr,
                 "hedgeloom: cannot open the display (%s): %s; play in the terminal with "
                 "hedgeloom-tty\n",
                 displays.c_str(), reason.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
};

// A small dialog with the reason a start leaves, in the saved language; disguised, titled as the
// window would be.
void showWhyNot(int& argc, char** argv, const std::string& text, bool disguised) {
  std::optional<ConnectingToDisplay> connecting(std::in_place);
  QApplication app(argc, argv);
  connecting.reset();
  QMessageBox box(
      QMessageBox::Warning,
      disguised ? QString::fromLatin1(hedgeloom::kDisguiseName) : QStringLiteral("Hedgeloom"),
      QString::fromStdString(text), QMessageBox::Ok);
  box.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Disguised, the process is "proc-monitor" before anything reaches the desktop: ps and top read
  // its name, and the window's class is made from it.
  // The save file is read once: the disguise is decided from it now, the game booted from it
  // later.
  hedgeloom::SaveFileRead saved =
      hedgeloom::readSaveFile(hedgeloom::saveLocationFromEnvironment().file);
  const bool disguised = hedgeloom::disguiseSaved(saved);
  if (disguised) hedgeloom::takeDisguisedName(argv);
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
    std::fputs(
        "hedgeloom: no display found (DISPLAY is not set); play in the terminal with "
        "hedgeloom-tty\n",
        stderr);
    return 1;
  }
  // The desktop's permission to take the focus; the toolkit consumes these while it starts.
  const std::string activationToken = startupToken();

  // One copy of the game per save file: a second one would overwrite the first one's progress.
  const hedgeloom::SaveLocation location = hedgeloom::saveLocationFromEnvironment();
  // A copy that is only finishing its saves is waited for.
  hedgeloom::SaveLock::Outcome locked = hedgeloom::lockSaveFileAfterQuittingCopy(
      location, hedgeloom::kQuittingCopyWait,
      [&] { hedgeloom::reportWaitingForQuittingCopy(argv[0], location.file); });
  const QString socketPath = hedgeloom::instanceSocketPath(location.file);
  if (locked.heldElsewhere) {
    // The terminal version says so in the lock file: then there is no window to wait for.
    if (hedgeloom::lockHolder(location.file) != hedgeloom::kTerminalHolder) {
      // Started again from the menu: the running window comes forward instead. It may still be
      // starting (a launcher clicked twice): its socket is up once it has booted.
      QCoreApplication probe(argc, argv);
      const QDeadlineTimer starting(kOtherCopyStartMs);
      do {
        switch (hedgeloom::requestActivation(socketPath, activationToken)) {
          case hedgeloom::ActivationAnswer::forward:
            return 0;
          case hedgeloom::ActivationAnswer::attention:
            hedgeloom::reportAsksForAttention(argv[0], location.file);
            return 0;
          case hedgeloom::ActivationAnswer::none:
            break;
        }
        QThread::msleep(100);
      } while (!starting.hasExpired());
    }
    // The other copy is the terminal version, or a window that does not answer.
    hedgeloom::reportAlreadyRunning(argv[0], location.file);
    // Started from the desktop's menu, nobody reads standard error: the reason is shown as well.
    if (!isatty(STDERR_FILENO)) {
      showWhyNot(argc, argv, hedgeloom::alreadyRunningText(location.file), disguised);
    }
    return 1;
  }
  // A lock file that cannot be made although the save could be written: not run unguarded.
  if (locked.cannotLock) {
    const std::string why = hedgeloom::cannotLockText(location.file, *locked.cannotLock);
    std::fprintf(stderr, "%s: %s\n", argv[0], why.c_str());
    if (!isatty(STDERR_FILENO)) showWhyNot(argc, argv, why, disguised);
    return 1;
  }

  // A second start tells at once whether the window or the terminal version has the game.
  if (locked.lock) locked.lock->noteHolder(hedgeloom::kWindowHolder);
  // Read while the application connects to the display and the game boots.
  std::jthread fontConfiguration = hedgeloom::readFontConfigurationAhead();
  // Named before the toolkit connects: the window's class, the client leader's name and the
  // application on the accessibility bus all take it.
  if (disguised)
    QCoreApplication::setApplicationName(QString::fromLatin1(hedgeloom::kDisguiseName));
  std::optional<ConnectingToDisplay> connecting(std::in_place);
  QApplication app(argc, argv);
  connecting.reset();
  // Logging out, `kill` and Ctrl-C in the terminal that started the window end the game as the
  // window manager's close does, with the queued saves finished. Caught from here on; handled
  // once the event loop runs.
  hedgeloom::SignalPipe stopSignals({SIGTERM, SIGHUP, SIGINT});
  // Lets the desktop match the window to its menu entry (the installed .desktop file); disguised,
  // to none (Wayland's app id is this name).
  QGuiApplication::setDesktopFileName(disguised ? QString::fromLatin1(hedgeloom::kDisguiseName)
                                                : QStringLiteral("io.hedgeloom.Hedgeloom"));
  // The icon the task bar and the window switcher show (_NET_WM_ICON on X11).
  QApplication::setWindowIcon(hedgeloom::windowIcon(disguised));

  hedgeloom::WindowRequests windowRequests;
  hedgeloom::BootOptions options;
  options.savedFile = std::move(saved);
  options.updateDelay = kUpdateCheckDelay;
  const std::unique_ptr<hedgeloom::GameController> controller =
      hedgeloom::GameController::boot(windowRequests, options);
  // A key typed or pasted as the window appears meets the world caught up with the time away.
  controller->catchUp();

  fontConfiguration.join();
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);
  // Screen readers get descriptions of the painted controls, made only when they ask.
  hedgeloom::installAccessibility();
  // Emoji decoded once are read back from the cache on later starts.
  const QString cache = cacheFolder();
  if (!cache.isEmpty()) {
    hedgeloom::keepEmojiBitmapsIn(cache + QStringLiteral("/hedgeloom/emoji-bitmaps"));
  }
  hedgeloom::GameWindow window(*controller);
  // Back where the player left it, on desktops that let a window place itself.
  hedgeloom::WindowPlacement placement(window, *controller);
  // Titled before it is first shown: some window managers keep the first title (openbox's
  // _OB_APP_TITLE).
  window.stealth().setDisguised(disguised);
  // The window answers the requests from here on.
  controller->requestWindowState();
  // A later start on the same save file brings this window forward.
  hedgeloom::InstanceServer instances(
      [&window](const std::string& token, hedgeloom::InstanceServer::Reply reply) {
        window.comeForward(token, std::move(reply));
      });
  instances.listen(socketPath);
  // Quitting finishes the saves with the window up and the lock held, and asks before losing a
  // change that could not be saved.
  hedgeloom::QuitFlow quitFlow(
      *controller, window,
      [&locked](bool quitting) {
        if (locked.lock) locked.lock->noteQuitting(quitting);
      },
      argv[0], location.file);
  window.setQuitHandler([&quitFlow] { quitFlow.quit(); });
  QObject::connect(&stopSignals, &hedgeloom::SignalPipe::received, &quitFlow,
                   &hedgeloom::QuitFlow::quitWithoutAsking);
  // The hide key from any window of the X display; where another program holds it, it still
  // works while the game's window has the focus.
  if (window.stealth().grabGlobally() == hedgeloom::StealthSwitch::GlobalKey::heldElsewhere) {
    std::fprintf(stderr,
                 "%s: another program holds Ctrl+Shift+G; it hides the game only while the game's "
                 "window has the focus\n",
                 argv[0]);
  }
  hedgeloom::reportFirstFrame(window);
  window.show();
  return app.exec();
}
