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

// A message of the catalog in the language saved in `saveFile`, else the system's.
std::string savedLanguageText(const std::string& saveFile, std::string_view key,
                              const MsgArgs& vars = {}) {
  // The running copy owns the file: its settings are read into a store of their own.
  MemoryPersistStore settings;
  settings.saveMeta(readSavedMeta(saveFile));
  L10n::loadFromStore(settings, QLocale::system().name().toStdString());
  return msg(key, vars);
}

}  // namespace

std::string alreadyRunningText(const std::string& saveFile) {
  return savedLanguageText(saveFile, "already_running");
}

std::string cannotLockText(const std::string& saveFile, const std::string& lockFile) {
  return savedLanguageText(saveFile, "lock_in_way", {{"lock", lockFile}});
}

void reportWaitingForQuittingCopy(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program,
               savedLanguageText(saveFile, "waiting_for_quitting_copy").c_str());
}

void reportAsksForAttention(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program,
               savedLanguageText(saveFile, "window_asks_attention").c_str());
}

void reportAlreadyRunning(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program, alreadyRunningText(saveFile).c_str());
}

}  // namespace hedgeloom
