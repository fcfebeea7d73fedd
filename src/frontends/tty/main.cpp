// hedgeloom-tty: the game in an ordinary terminal, on the same save file as the window.
#include <QCoreApplication>
#include <QDir>

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/controller/game_controller.h"
#include "app/save/save_location.h"
#include "app/save/save_lock.h"
#include "frontends/tty/tty_session.h"

int main(int argc, char** argv) {
  using namespace hedgeloom;
  QCoreApplication app(argc, argv);
  // The game's texts are UTF-8, and the line editor decodes typed keys by the locale's character
  // set: started with no locale or "C", typed "ę" would reach the game broken.
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  TtySession::Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--kinds") == 0) {
      options.style.kinds = true;
    } else {
      std::fprintf(stderr, "usage: %s [--kinds]\n", argv[0]);
      return 2;
    }
  }
  options.interactive = isatty(STDIN_FILENO) != 0;
  options.style.colour = isatty(STDOUT_FILENO) != 0;

  // Two copies on one save file would overwrite each other's progress: the second one leaves.
  const SaveLocation location = saveLocationFromEnvironment();
  SaveLock::Outcome locked =
      prepareSaveDirectory(location) ? SaveLock::acquire(location.file) : SaveLock::Outcome{};
  if (locked.heldElsewhere) {
    std::fprintf(stderr, "%s: the game is already running on %s\n", argv[0], location.file.c_str());
    return 1;
  }

  // No window host registers here: size and always-on-top requests are dropped.
  DesktopShell shell;
  std::unique_ptr<GameController> controller = GameController::boot(shell);
  auto session = std::make_unique<TtySession>(*controller, options);
  QObject::connect(session.get(), &TtySession::finished, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  session->start();
  const int status = app.exec();

  session.reset();
  // The store finishes the saves still queued when it is released with the controller.
  controller.reset();
  return status;
}
