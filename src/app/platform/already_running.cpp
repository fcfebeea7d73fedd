// SPDX-License-Identifier: GPL-3.0-or-later
// The "already running" message, in the player's language.
#include "app/platform/already_running.h"

#include <QLocale>

#include <cstdio>

#include "app/save/file_persist_store.h"
#include "core/l10n/messages.h"
#include "core/save/lang_preference.h"
#include "core/save/memory_persist_store.h"

namespace hedgeloom {

std::string alreadyRunningText(const std::string& saveFile) {
  // The running copy owns the file: its settings are read into a store of their own.
  MemoryPersistStore settings;
  settings.saveMeta(readSavedMeta(saveFile));
  const AppLang lang = loadLangPreference(settings, QLocale::system().name().toStdString());
  return GameMessages::forLang(lang)("already_running");
}

void reportAlreadyRunning(const char* program, const std::string& saveFile) {
  std::fprintf(stderr, "%s: %s\n", program, alreadyRunningText(saveFile).c_str());
}

}  // namespace hedgeloom
