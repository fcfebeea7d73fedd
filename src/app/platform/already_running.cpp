// SPDX-License-Identifier: GPL-3.0-or-later
// The "already running" message, in the player's language.
#include "app/platform/already_running.h"

#include <QLocale>

#include <cstdio>

#include "app/save/file_persist_store.h"
#include "core/l10n/l10n.h"
#include "core/save/memory_persist_store.h"

namespace hedgeloom {

namespace {

// The text of `key` in the language saved in `saveFile`, else the system's.
std::string inSavedLanguage(const std::string& saveFile, const char* key,
                            const MsgArgs& vars = {}) {
  // The running copy owns the file: its settings are read into a store of their own.
  MemoryPersistStore settings;
  settings.saveMeta(readSavedMeta(saveFile));
  L10n::loadFromStore(settings, QLocale::system().name().toStdString());
  return msg(key, vars);
}

}  // namespace

std::string alreadyRunningText(const std::string& saveFile) {
  return inSavedLanguage(saveFile, "already_running");
}

std::string cannotLockText(const std::string& saveFile, const std::string& lockFile) {
  return inSavedLanguage(saveFile, "lock_in_way", {{"lock", lockFile}});
}

void reportWaitingForQuittingCopy(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program,
               inSavedLanguage(saveFile, "waiting_for_quitting_copy").c_str());
}

void reportAlreadyRunning(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program, alreadyRunningText(saveFile).c_str());
}

}  // namespace hedgeloom
