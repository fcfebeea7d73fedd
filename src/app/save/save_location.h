// Where the save file lives: under the user's data directory, found from the environment.
#pragma once

#include <optional>
#include <string>

namespace hedgeloom {

struct SaveLocation {
  std::string directory;  // the product directory, created at start
  std::string file;       // the save file inside it
};

// The data directory is `xdgDataHome` when it is set and not empty, else `home` + "/.local/share"
// (an unset or empty `home` is replaced by `tempDir`); the product directory is the data directory
// + "/hedgeloom" and the file "hedgeloom-state-v11.json" in it. The names are where existing
// players' saves are found: do not change them.
SaveLocation resolveSaveLocation(const std::optional<std::string>& xdgDataHome,
                                 const std::optional<std::string>& home,
                                 const std::string& tempDir);

// resolveSaveLocation with XDG_DATA_HOME, HOME and the system's temporary directory.
SaveLocation saveLocationFromEnvironment();

}  // namespace hedgeloom
