// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the save file from the environment.
#include "app/save/save_location.h"

#include <unistd.h>

#include <QDir>
#include <QtGlobal>

#include "app/save/save_file_io.h"

namespace hedgeloom {

namespace {

bool usable(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

std::optional<std::string> environment(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qEnvironmentVariable(name).toStdString();
}

}  // namespace

SaveLocation resolveSaveLocation(const std::optional<std::string>& xdgDataHome,
                                 const std::optional<std::string>& home, const std::string& tempDir,
                                 unsigned uid) {
  std::optional<std::string> privateRoot;
  std::string dataDir;
  // A relative XDG_DATA_HOME is ignored, as the XDG rules say: it would depend on the folder
  // the game happens to be started from.
  if (usable(xdgDataHome) && xdgDataHome->front() == '/') {
    dataDir = *xdgDataHome;
  } else if (usable(home)) {
    dataDir = *home + "/.local/share";
  } else {
    privateRoot = tempDir + "/hedgeloom-" + std::to_string(uid);
    dataDir = *privateRoot + "/.local/share";
  }
  const std::string directory = dataDir + "/hedgeloom";
  return {directory, directory + "/hedgeloom-state-v11.json", privateRoot};
}

SaveLocation saveLocationFromEnvironment() {
  return resolveSaveLocation(environment("XDG_DATA_HOME"), environment("HOME"),
                             QDir::tempPath().toStdString(), ::geteuid());
}

bool prepareSaveDirectory(const SaveLocation& location) {
  if (location.privateRoot && !preparePrivateFolder(*location.privateRoot)) return false;
  return makeFolders(location.directory);
}

}  // namespace hedgeloom
