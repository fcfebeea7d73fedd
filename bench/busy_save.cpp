// SPDX-License-Identifier: GPL-3.0-or-later
// busy_save: writes the busy four-row field as the save file of the environment's data directory
// (XDG_DATA_HOME), so the window can be measured on a game in full swing.
#include <QDir>
#include <chrono>
#include <cstdio>

#include "app/save/file_persist_store.h"
#include "app/save/save_location.h"
#include "busy_garden.h"

int main() {
  const hedgeloom::SaveLocation location = hedgeloom::saveLocationFromEnvironment();
  QDir().mkpath(QString::fromStdString(location.directory));
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  hedgeloom::FilePersistStore store(location.file);
  if (!store.saveGameState(hedgeloom::bench::busyGarden(now)).get()) {
    std::fprintf(stderr, "busy_save: cannot write %s\n", location.file.c_str());
    return 1;
  }
  std::printf("%s\n", location.file.c_str());
  return 0;
}
