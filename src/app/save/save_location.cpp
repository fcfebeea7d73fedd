// Finding the save file from the environment.
#include "app/save/save_location.h"

#include <QDir>
#include <QtGlobal>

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
                                 const std::optional<std::string>& home,
                                 const std::string& tempDir) {
  const std::string dataDir =
      usable(xdgDataHome) ? *xdgDataHome : (usable(home) ? *home : tempDir) + "/.local/share";
  const std::string directory = dataDir + "/hedgeloom";
  return {directory, directory + "/hedgeloom-state-v11.json"};
}

SaveLocation saveLocationFromEnvironment() {
  return resolveSaveLocation(environment("XDG_DATA_HOME"), environment("HOME"),
                             QDir::tempPath().toStdString());
}

}  // namespace hedgeloom
