// SPDX-License-Identifier: GPL-3.0-or-later
// The save file store and the choice of store at start.
#include "app/save/file_persist_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "app/save/save_location.h"
#include "core/commands/command_context.h"
#include "core/save/game_state_json.h"
#include "core/save/memory_persist_store.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// Root keys of the save file; part of the save format.
constexpr const char* kGameStateKey = "game-state";
constexpr const char* kMetaKey = "meta";

// Writes of one slot replace each other while they wait.
constexpr int kGameSlot = 0;
constexpr int kMetaSlot = 1;

// Daily copies kept in the backups folder.
constexpr qsizetype kBackupsKept = 7;

// Root keys other than the game's two (another program's, a newer version's) survive rewrites,
// but only this many and only this much of the file's text in all: a crafted file must not make
// every save carry its bulk.
constexpr std::size_t kForeignRootKeysKept = 32;
constexpr std::size_t kForeignTextKept = 32 << 10;
// Settings this version does not know (a newer version's) survive likewise, up to this much.
constexpr std::size_t kMetaTextKept = 16 << 10;
// How much of the file's text the reader builds of the game and of the settings: far more than
// the game writes (a full field with every bag at its bound is about 20 KiB), far less than the
// file may hold. A larger game document is no game of this program and is kept aside unread.
constexpr std::size_t kGameTextRead = 4 << 20;
constexpr std::size_t kMetaTextRead = 1 << 20;

QString qPath(const std::string& path) {
  return QString::fromStdString(path);
}

// Empty text counts as blank as well, so a zero-byte save file is treated like one holding just
// white space: there is nothing in it to keep, and a write goes on without a copy aside.
bool blankText(std::string_view text) {
  for (char c : text) {
    if (!isBlank(c)) return false;
  }
  return true;
}

// Uses lstat, so a dangling link counts as a taken name. Any lstat error reads as a free name;
// writeNewFile then has the last word, because it refuses to open a name that exists.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// About the bytes `key` and `value` take in the file's indented text, `level` objects deep.
std::size_t writtenSize(const std::string& key, const Json& value, std::size_t level) {
  const std::string text = encodeJsonText(value);
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  return key.size() + 6 + text.size() + lines * 2 * level;
}

// Drops from `object` the members `keep` does not want, then, of those left, each that no longer
// fits in `limit` bytes of text with the ones before it, `level` objects deep.
template <class Keep>
void boundMembers(Json& object, std::size_t level, std::size_t limit, Keep keep) {
  Json kept = Json::object();
  std::size_t used = 0;
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    if (!keep(entry.key())) {
      kept[entry.key()] = std::move(entry.value());
      continue;
    }
    const std::size_t size = writtenSize(entry.key(), entry.value(), level);
    if (used + size > limit) continue;
    used += size;
    kept[entry.key()] = std::move(entry.value());
  }
  object = std::move(kept);
}

// What the reader builds of each root member: the game and the settings up to their bounds, the
// first foreign keys up to theirs, nothing of the rest.
MemberBudget rootBudget() {
  return [foreign = std::size_t{0}](std::string_view key) mutable -> std::size_t {
    if (key == kGameStateKey) return kGameTextRead;
    if (key == kMetaKey) return kMetaTextRead;
    return ++foreign > kForeignRootKeysKept ? 0 : kForeignTextKept;
  };
}

}  // namespace

FilePersistStore::FilePersistStore(std::string file, std::function<TimeMs()> clock,
                                   std::optional<SaveFileRead> readAhead)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : systemClockMs) {
  // Taken as the root while the file is still the version it was read from; checked at the
  // first use like any kept root.
  if (readAhead) _adopt(std::move(*readAhead));
  // Queued first, so it never races a save of this store and never holds up the start.
  chain_.enqueue([this] {
    _removeStaleTemporaries();
    return true;
  });
}

void FilePersistStore::_removeStaleTemporaries() const {
  const QFileInfo info(qPath(file_));
  const QDir directory = info.dir();
  const std::string saveName = info.fileName().toStdString();
  // Temporary names begin with a dot, so without QDir::Hidden the listing would miss them. The
  // pattern is only a coarse filter; isStaleTemporaryName decides on the exact form.
  const QStringList candidates = directory.entryList({"." + info.fileName() + ".*"},
                                                     QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& candidate : candidates) {
    const std::string name = candidate.toStdString();
    if (!isStaleTemporaryName(name, saveName)) continue;
    const std::string path = directory.filePath(candidate).toStdString();
    // The entry itself is examined, not what it points to: a link, or a file of another user that
    // happens to bear such a name, stays where it is.
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
        found.st_uid == ::geteuid()) {
      ::unlink(path.c_str());
    }
  }
}

namespace {

// Reads and parses the file `target` names, keeping of it what the bounds allow.
SaveFileRead readRoot(const SaveFileTarget& target) {
  using RootStatus = SaveFileRead::Status;
  SaveFileRead root;
  root.target = target;
  switch (root.target.kind) {
    case SaveFileTarget::Kind::missing:
      return root;
    case SaveFileTarget::Kind::refused:
      root.status = RootStatus::refused;
      return root;
    case SaveFileTarget::Kind::regular:
      break;
  }
  const std::optional<std::string> bytes = readRegularFile(root.target.path);
  if (!bytes) {
    root.couldNotRead = true;
    root.status = RootStatus::unusable;
    return root;
  }
  if (blankText(*bytes)) {
    root.status = RootStatus::blank;
    return root;
  }
  ++root.parses;
  std::optional<BoundedRoot> read = parseBoundedRoot(*bytes, rootBudget());
  if (!read) {
    root.status = RootStatus::unusable;
    return root;
  }
  root.status = RootStatus::object;
  root.value = std::move(read->value);
  // A game too large to be one stays as null: no usable game, so the file is kept aside before
  // it is replaced. Foreign keys and settings over their bounds are simply not kept.
  for (const std::string& key : read->leftOut) {
    if (key != kGameStateKey) root.value.erase(key);
  }
  boundMembers(root.value, 1, kForeignTextKept,
               [](const std::string& key) { return key != kGameStateKey && key != kMetaKey; });
  if (auto meta = root.value.find(kMetaKey); meta != root.value.end() && meta->is_object()) {
    boundMembers(*meta, 2, kMetaTextKept, [](const std::string&) { return true; });
  }
  return root;
}

}  // namespace

SaveFileRead readSaveFile(const std::string& file) {
  return readRoot(inspectSaveFile(file));
}

Json savedMeta(const SaveFileRead& read) {
  const auto meta = read.value.find(kMetaKey);
  return meta == read.value.end() || !meta->is_object() ? Json::object() : *meta;
}

bool FilePersistStore::_keptRootIs(const SaveFileTarget& target) const {
  if (!rootKept_ || target.kind != root_.target.kind || target.path != root_.target.path) {
    return false;
  }
  switch (target.kind) {
    case SaveFileTarget::Kind::missing:
      return true;
    case SaveFileTarget::Kind::regular:
      return target.stamp == root_.target.stamp;
    case SaveFileTarget::Kind::refused:
      return false;
  }
  return false;
}

FilePersistStore::Root& FilePersistStore::_root() {
  const SaveFileTarget target = inspectSaveFile(file_);
  if (!_keptRootIs(target)) {
    _adopt(readRoot(target));
  }
  return root_;
}

void FilePersistStore::_adopt(SaveFileRead read) {
  parses_ += read.parses;
  if (read.couldNotRead) missedAGame_ = true;
  root_ = std::move(read);
  rootKept_ = true;
  rootUnwritten_ = false;
}

template <class Use>
auto FilePersistStore::_withStoredRoot(Use use) {
  const std::lock_guard lock(rootMutex_);
  // A root with changes on their way to the file is what the file is about to hold.
  if (rootKept_ && rootUnwritten_) return use(std::as_const(root_));
  return use(std::as_const(_root()));
}

bool FilePersistStore::_writeRoot(std::unique_lock<std::mutex>& lock, bool backupDue) {
  Root& root = root_;
  if (root.status == RootStatus::refused) return false;
  rootUnwritten_ = true;
  // A save too large to read back is not written at all: the save fails and the player is told.
  const std::optional<std::string> text = saveFileText(root.value);
  if (!text) return false;
  const SaveFileTarget target = root.target;
  // The disk's part runs without the lock: a load meanwhile answers from the kept root at once,
  // however slow the disk.
  lock.unlock();
  if (backupDue) _backupOncePerDay(target);
  std::optional<FileStamp> stamp;
  if (target.kind != SaveFileTarget::Kind::missing ||
      makeFolders(QFileInfo(qPath(file_)).absolutePath().toStdString())) {
    stamp = replaceFile(target.path, *text);
  }
  lock.lock();
  if (!stamp) return false;
  bytesWritten_ += static_cast<int64_t>(text->size());
  root.status = RootStatus::object;
  root.target.kind = SaveFileTarget::Kind::regular;
  root.target.stamp = *stamp;
  rootUnwritten_ = false;
  return true;
}

// Copies instead of renaming, so the original remains at the save path until the new content
// replaces it. The copy is named after file_, so for a linked save it lands beside the link, not
// beside the file the link leads to.
bool FilePersistStore::_keepAside(const Root& root) const {
  const std::optional<std::string> bytes = readRegularFile(root.target.path);
  if (!bytes) return false;
  const std::string base = file_ + ".unreadable-" + std::to_string(clock_());
  std::string target = base;
  // Two copies in the same millisecond get different names: "x.unreadable-5", then
  // "x.unreadable-5-1", then "x.unreadable-5-2".
  for (int n = 1; exists(target); ++n) target = base + "-" + std::to_string(n);
  if (!writeNewFile(target, *bytes)) return false;
  // The writer thread sets keptAs_ while takeUnreadableGame may be reading it on another thread.
  std::lock_guard lock(keptAsMutex_);
  keptAs_ = target;
  return true;
}

bool FilePersistStore::_moveAside(const Root& root) const {
  // Only a file at the save path itself: one reached through the player's link stays where the
  // link points.
  if (root.target.throughLink) return false;
  const std::string base = file_ + ".unreadable-" + std::to_string(clock_());
  std::string target = base;
  for (int n = 1;; ++n) {
    // Never over a file already there, and never a copy: the file may be as large as the disk.
    if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      break;
    }
    if (errno != EEXIST) return false;
    target = base + "-" + std::to_string(n);
  }
  std::lock_guard lock(keptAsMutex_);
  keptAs_ = target;
  return true;
}

bool FilePersistStore::_keepGameNotPlayedHere(const Root& root) {
  auto old = root.value.find(kGameStateKey);
  if (old == root.value.end()) return true;
  // When the copy fails, missedAGame_ stays set, so the next game write tries again before it
  // replaces anything.
  if ((!isUsableGameDocument(*old) || missedAGame_) && !_keepAside(root)) return false;
  missedAGame_ = false;
  return true;
}

std::optional<bool> FilePersistStore::_prepareChange(Root& root, bool replacesGame) {
  switch (root.status) {
    case RootStatus::refused:
      // A file too large to read is moved aside whole; anything else refused stays as it is.
      if (!root.target.tooLarge || !_moveAside(root)) return std::nullopt;
      root = Root{};
      root.target.path = file_;
      return false;
    case RootStatus::unusable:
      // Once the file is kept aside, the root is this store's to fill.
      if (!_keepAside(root)) return std::nullopt;
      missedAGame_ = false;
      root.status = RootStatus::object;
      root.value = Json::object();
      return false;
    case RootStatus::object:
      if (replacesGame && !_keepGameNotPlayedHere(root)) return std::nullopt;
      return root.target.kind == SaveFileTarget::Kind::regular;
    case RootStatus::missing:
    case RootStatus::blank:
      return false;
  }
  return false;
}

void FilePersistStore::_backupOncePerDay(const SaveFileTarget& target) const {
  const QFileInfo info(qPath(file_));
  QDir directory = info.dir();
  // Only a folder of the player's own: copies are never written nor old ones removed through a
  // link to somewhere else.
  const std::string folder = directory.filePath("backups").toStdString();
  if (!makeFolders(folder)) return;
  struct stat found {};
  if (::lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode) ||
      found.st_uid != ::geteuid()) {
    return;
  }
  QDir backups(directory.filePath("backups"));
  const QString day = QDateTime::fromMSecsSinceEpoch(clock_()).date().toString(Qt::ISODate);
  const QString prefix = info.completeBaseName() + "-";
  const QString suffix = "." + info.suffix();
  const std::string copy = backups.filePath(prefix + day + suffix).toStdString();
  if (exists(copy)) return;
  const std::optional<std::string> bytes = readRegularFile(target.path);
  if (!bytes || !writeNewFile(copy, *bytes)) return;
  QStringList kept = backups.entryList({prefix + "*" + suffix}, QDir::Files, QDir::Name);
  while (kept.size() > kBackupsKept) backups.remove(kept.takeFirst());
}

std::optional<GameState> FilePersistStore::loadGameState(TimeMs now) {
  return _withStoredRoot([&](const Root& root) -> std::optional<GameState> {
    if (root.status == RootStatus::unusable) {
      foundUnreadable_ = true;
      return std::nullopt;
    }
    if (root.status == RootStatus::refused && root.target.tooLarge) {
      foundTooLarge_ = true;
      return std::nullopt;
    }
    auto game = root.value.find(kGameStateKey);
    if (game == root.value.end()) return std::nullopt;
    std::optional<GameState> state = game->is_object() ? parseState(*game, now) : std::nullopt;
    if (!state) foundUnreadable_ = true;
    return state;
  });
}

std::optional<PersistStore::UnreadableGame> FilePersistStore::takeUnreadableGame() {
  const bool tooLarge = foundTooLarge_.exchange(false);
  if (!foundUnreadable_.exchange(false) && !tooLarge) return std::nullopt;
  // Asked after the first write of the new game, which keeps the old file aside when it can.
  std::lock_guard lock(keptAsMutex_);
  return UnreadableGame{.keptAs = keptAs_, .tooLarge = tooLarge};
}

// Both kinds of write share one flag, so it tells the outcome of the job that ran last. An
// exception is noted and passed on, leaving the queue to deal with it.
std::function<bool()> FilePersistStore::_noted(std::function<bool()> job) {
  return [this, job = std::move(job)] {
    try {
      const bool ok = job();
      lastWriteFailed_ = !ok;
      return ok;
    } catch (...) {
      lastWriteFailed_ = true;
      throw;
    }
  };
}

WriteResult FilePersistStore::saveGameState(const GameState& state) {
  return chain_.enqueue(_noted([this, doc = serializeGameState(state)]() mutable {
                          std::unique_lock lock(rootMutex_);
                          Root& root = _root();
                          const std::optional<bool> backupDue = _prepareChange(root, true);
                          if (!backupDue) return false;
                          root.value[kGameStateKey] = std::move(doc);
                          return _writeRoot(lock, *backupDue);
                        }),
                        kGameSlot);
}

WriteResult FilePersistStore::wipeGameState() {
  return chain_.enqueue(
      _noted([this] {
        std::unique_lock lock(rootMutex_);
        Root& root = _root();
        const std::optional<bool> backupDue = _prepareChange(root, true);
        if (!backupDue) return false;
        root.value.erase(kGameStateKey);
        rootUnwritten_ = true;
        // A link the player made to keep the save elsewhere stays: it gets the
        // emptied root.
        if (!root.value.empty() || root.target.throughLink) return _writeRoot(lock, *backupDue);
        if (*backupDue) _backupOncePerDay(root.target);
        if (root.target.kind != SaveFileTarget::Kind::missing && ::unlink(file_.c_str()) != 0) {
          return false;
        }
        root = Root{};
        root.target.path = file_;
        rootUnwritten_ = false;
        return true;
      }),
      kGameSlot);
}

Json FilePersistStore::loadMeta() {
  return _withStoredRoot([](const Root& root) { return savedMeta(root); });
}

WriteResult FilePersistStore::saveMeta(const Json& meta) {
  return _queueMetaChange(
      [meta = meta.is_object() ? meta : Json::object()](Json& stored) { stored = meta; });
}

WriteResult FilePersistStore::updateMeta(std::function<void(Json&)> change) {
  return _queueMetaChange(std::move(change));
}

WriteResult FilePersistStore::_queueMetaChange(std::function<void(Json&)> change) {
  {
    const std::lock_guard lock(metaMutex_);
    metaChanges_.push_back(std::move(change));
  }
  // A newer settings write takes the place of a waiting one; it applies that one's changes too.
  return chain_.enqueue(_noted([this] {
                          std::vector<std::function<void(Json&)>> changes;
                          {
                            const std::lock_guard lock(metaMutex_);
                            changes.swap(metaChanges_);
                          }
                          std::unique_lock lock(rootMutex_);
                          Root& root = _root();
                          const std::optional<bool> backupDue = _prepareChange(root, false);
                          if (!backupDue) return false;
                          Json meta = Json::object();
                          if (auto it = root.value.find(kMetaKey);
                              it != root.value.end() && it->is_object()) {
                            meta = *it;
                          }
                          for (const auto& apply : changes) apply(meta);
                          if (!meta.is_object()) meta = Json::object();
                          root.value[kMetaKey] = std::move(meta);
                          return _writeRoot(lock, *backupDue);
                        }),
                        kMetaSlot);
}

std::optional<std::string> saveFileText(const Json& root, int64_t limit) {
  std::string text = encodeJsonText(root);
  // A text of exactly `limit` bytes passes, as it does in readRegularFile. With a limit of 100, an
  // indented text of 120 bytes and a compact one of 90, the compact one is written.
  if (static_cast<int64_t>(text.size()) <= limit) return text;
  text = encodeCompactJsonText(root);
  if (static_cast<int64_t>(text.size()) <= limit) return text;
  return std::nullopt;
}

std::shared_ptr<PersistStore> openPersistStore(std::optional<SaveFileRead> readAhead) {
  const SaveLocation location = saveLocationFromEnvironment();
  if (!prepareSaveDirectory(location)) return std::make_shared<MemoryPersistStore>();
  return std::make_shared<FilePersistStore>(location.file, nullptr, std::move(readAhead));
}

Json readSavedMeta(const std::string& file) {
  const SaveFileTarget target = inspectSaveFile(file);
  if (target.kind != SaveFileTarget::Kind::regular) return Json::object();
  const std::optional<std::string> bytes = readRegularFile(target.path);
  if (!bytes) return Json::object();
  const std::optional<BoundedRoot> root = parseBoundedRoot(
      *bytes, [](std::string_view key) { return key == kMetaKey ? kMetaTextRead : 0; });
  if (!root) return Json::object();
  const auto meta = root->value.find(kMetaKey);
  if (meta == root->value.end() || !meta->is_object()) return Json::object();
  return *meta;
}

}  // namespace hedgeloom
