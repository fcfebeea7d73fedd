// SPDX-License-Identifier: GPL-3.0-or-later
// Where the save file lives: under the user's data directory, found from the environment.
#pragma once

#include <optional>
#include <string>

namespace hedgeloom {

struct SaveLocation {
  std::string directory;  // the product directory, created at start
  std::string file;       // the save file inside it
  // Set when there is no home directory: the folder of this user in the shared temporary folder
  // that stands in for it. Anybody can create a name there first, so nothing is made or written
  // inside it unless it is this user's own private folder.
  std::optional<std::string> privateRoot;
};

// The data directory is `xdgDataHome` when it is an absolute path, else `home` + "/.local/share";
// an unset or empty `home` is replaced by `tempDir` + "/hedgeloom-" + `uid`, the private root.
// The product directory is the data directory + "/hedgeloom" and the file
// "hedgeloom-state-v11.json" in it. The names are where existing players' saves are found: do not
// change them.
SaveLocation resolveSaveLocation(const std::optional<std::string>& xdgDataHome,
                                 const std::optional<std::string>& home, const std::string& tempDir,
                                 unsigned uid);

// resolveSaveLocation with XDG_DATA_HOME, HOME, the system's temporary directory and this
// process's user.
SaveLocation saveLocationFromEnvironment();

// Creates the product directory with its parents, each folder it makes with mode 0700 (folders
// already there keep theirs). With a private root, that folder is created
// first with mode 0700, and nothing is created when it turns out to be anything but a folder of
// this user that nobody else may write to. False when the directory is not there afterwards.
bool prepareSaveDirectory(const SaveLocation& location);

}  // namespace hedgeloom
