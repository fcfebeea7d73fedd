// SPDX-License-Identifier: GPL-3.0-or-later
// hedgeloom-tty: the game in an ordinary terminal, on the same save file as the window.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "app/controller/game_controller.h"
#include "app/platform/already_running.h"
#include "app/platform/command_line.h"
#include "app/platform/disguise.h"
#include "app/save/file_persist_store.h"
#include "app/save/save_location.h"
#include "app/save/save_lock.h"
#include "core/l10n/l10n.h"
#include "core/util/text.h"
#include "frontends/tty/output_channel.h"
#include "frontends/tty/tty_session.h"

namespace {

// A standard descriptor the program was started without is opened on /dev/null, so the first
// file the program opens (the event loop's own) is never taken for its input or output.
void fillClosedStandardDescriptors() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hedgeloom;
  fillClosedStandardDescriptors();
  // Read once: the disguise is decided from it now, the game booted from it later.
  SaveFileRead saved = readSaveFile(saveLocationFromEnvironment().file);
  // Disguised, ps, top and tmux name the program "proc-monitor" from its first moment.
  if (disguiseSaved(saved)) takeDisguisedName(argv);
  // A reader that goes away is seen as a failed write: the game is then saved before leaving.
  std::signal(SIGPIPE, SIG_IGN);
  QCoreApplication app(argc, argv);
  // The game's texts are UTF-8, and the line editor decodes typed keys by the locale's character
  // set: started with no locale or "C", typed "ę" would reach the game broken.
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Hedgeloom, the idle gardening and cooking game, in a terminal. Type commands at the prompt "
      "(help lists them); lines piped on standard input are run as a script.");
  const QCommandLineOption kinds("kinds", "Start each printed line with its kind and a tab.");
  const QCommandLineOption color("color",
                                 "Colour the output: auto (on a terminal that has "
                                 "colours and without NO_COLOR), always or never.",
                                 "when", "auto");
  parser.addOption(kinds);
  parser.addOption(color);
  if (const std::optional<int> status = parseCommandLine(parser, app.arguments())) return *status;
  const QString colourChoice = parser.value(color);
  if (colourChoice != "auto" && colourChoice != "always" && colourChoice != "never") {
    std::fprintf(stderr, "%s: --color takes auto, always or never, not '%s'\n", argv[0],
                 qPrintable(colourChoice));
    return 2;
  }

  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string_view(value ? value : "");
  };
  const std::string_view term = variable("TERM");
  const bool dumbTerminal = term.empty() || term == "dumb";
  const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  const std::string choice = colourChoice.toStdString();

  TtySession::Options options;
  options.style.kinds = parser.isSet(kinds);
  options.style.colour = chooseColourDepth({.choice = choice,
                                            .term = term,
                                            .colorTerm = variable("COLORTERM"),
                                            .noColor = variable("NO_COLOR"),
                                            .outputIsTerminal = outputIsTerminal});
  if (isatty(STDIN_FILENO) == 0) {
    options.input = TtySession::Input::script;
  } else if (dumbTerminal || !outputIsTerminal) {
    options.input = TtySession::Input::plainLines;
  } else {
    options.input = TtySession::Input::lineEditor;
  }

  // Two copies on one save file would overwrite each other's progress: the second one leaves,
  // unless the first is only finishing its saves.
  const SaveLocation location = saveLocationFromEnvironment();
  SaveLock::Outcome locked = lockSaveFileAfterQuittingCopy(
      location, kQuittingCopyWait, [&] { reportWaitingForQuittingCopy(argv[0], location.file); });
  if (locked.heldElsewhere) {
    reportAlreadyRunning(argv[0], location.file);
    return 1;
  }
  if (locked.cannotLock) {
    std::fprintf(stderr, "%s: %s\n", argv[0],
                 cannotLockText(location.file, *locked.cannotLock).c_str());
    return 1;
  }
  // A window started meanwhile tells the player at once that the terminal has the game.
  if (locked.lock) locked.lock->noteHolder(kTerminalHolder);

  // No window host registers here: size and always-on-top requests are dropped.
  WindowRequests windowRequests;
  BootOptions boot;
  boot.savedFile = std::move(saved);
  // Tests of the built program make the world tick faster, to see many ticks in a moment. Not a
  // setting for players, so it is neither an option nor in the help.
  const std::optional<int64_t> tickMs = parseInt(variable("HEDGELOOM_TICK_MS"));
  if (tickMs && *tickMs >= 10 && *tickMs <= 1000)
    boot.tickPeriod = std::chrono::milliseconds(*tickMs);
  std::unique_ptr<GameController> controller = GameController::boot(windowRequests, boot);
  // Lines piped in are read as soon as the loop runs: the world catches up before the first one.
  controller->catchUp();
  OutputChannel output(STDOUT_FILENO);
  auto session = std::make_unique<TtySession>(*controller, output, options);
  // Leaving finishes the saves first ("saving…" on a slow disk), holding the lock until the file
  // is written; when the last save failed, the player reads so and the status says it.
  QObject::connect(
      session.get(), &TtySession::finished, &app,
      [&] {
        if (locked.lock) locked.lock->noteQuitting(true);
        controller->finishSaving([&](bool saved) {
          if (!saved) {
            std::fprintf(stderr, "%s: %s\n", argv[0],
                         controller->messages()("quit_unsaved", {{"file", location.file}}).c_str());
          }
          app.exit(saved ? 0 : 1);
        });
      },
      Qt::QueuedConnection);
  session->start();
  const int status = app.exec();

  session.reset();
  // The store finishes the saves still queued when it is released with the controller.
  controller.reset();
  // What the reader has not taken yet gets a moment; a reader that stopped does not hold the end.
  output.flush(std::chrono::milliseconds(200));
  return status;
}
