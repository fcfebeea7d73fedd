// The save file store and the choice of store at start.
#include "app/save/file_persist_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

// Daily copies kept in the backups folder.
constexpr qsizetype kBackupsKept = 7;

QString qPath(const std::string& path) {
  return QString::fromStdString(path);
}

bool blankText(std::string_view text) {
  for (char c : text) {
    if (!isBlank(c)) return false;
  }
  return true;
}

// Makes a finished rename durable: the new directory entry reaches the disk too.
void syncDirectory(const QString& directory) {
  const int fd =
      ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FilePersistStore::FilePersistStore(std::string file, std::function<TimeMs()> clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : systemClockMs) {
  // Queued first, so it never races a save of this store and never holds up the start.
  chain_.enqueue([this] {
    _removeStaleTemporaries();
    return true;
  });
}

bool isStaleTemporaryName(const std::string& name, const std::string& saveFileName) {
  const std::string prefix = saveFileName + ".";
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view tail = std::string_view(name).substr(prefix.size());
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!std::all_of(tail.begin(), tail.end(),
                   [&](char c) { return lower(c) || upper(c) || digit(c); }))
    return false;
  const int kinds = std::any_of(tail.begin(), tail.end(), lower) +
                    std::any_of(tail.begin(), tail.end(), upper) +
                    std::any_of(tail.begin(), tail.end(), digit);
  // A word of one case, or a capitalised one, is a name somebody chose (".backup", ".Before").
  const bool capitalisedWord = upper(tail[0]) && std::all_of(tail.begin() + 1, tail.end(), lower);
  return kinds >= 2 && !capitalisedWord;
}

void FilePersistStore::_removeStaleTemporaries() const {
  const QFileInfo info(qPath(file_));
  QDir directory = info.dir();
  const std::string saveName = info.fileName().toStdString();
  const QFileInfoList candidates =
      directory.entryInfoList({info.fileName() + ".??????"}, QDir::Files | QDir::Hidden);
  for (const QFileInfo& candidate : candidates) {
    if (candidate.isSymLink() || !candidate.isFile()) continue;
    if (isStaleTemporaryName(candidate.fileName().toStdString(), saveName))
      directory.remove(candidate.fileName());
  }
}

FilePersistStore::Root FilePersistStore::_readRoot() const {
  QFile in(qPath(file_));
  if (!in.exists()) return {};
  const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  if (!in.isOpen() || in.error() != QFileDevice::NoError) {
    missedAGame_ = true;
    return {RootStatus::unusable, Json::object()};
  }
  const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (blankText(text)) return {RootStatus::blank, Json::object()};
  std::optional<Json> value = parseJsonText(text);
  if (!value || !value->is_object()) return {RootStatus::unusable, Json::object()};
  return {RootStatus::object, std::move(*value)};
}

bool FilePersistStore::_writeRoot(const Json& root) const {
  const QString directory = QFileInfo(qPath(file_)).absolutePath();
  if (!QDir().mkpath(directory)) return false;
  QSaveFile out(qPath(file_));
  // Unbuffered, so a write the disk cuts short is seen here: a buffered one is only flushed by
  // commit(), which does not notice a short flush and would put a truncated file in place.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const std::string text = encodeJsonText(root);
  if (out.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size()) ||
      out.error() != QFileDevice::NoError) {
    out.cancelWriting();
    return false;
  }
  if (!out.commit()) return false;
  syncDirectory(directory);
  return true;
}

bool FilePersistStore::_keepAside() const {
  const QString base = qPath(file_) + ".unreadable-" + QString::number(clock_());
  QString target = base;
  for (int n = 1; QFile::exists(target); ++n) target = base + "-" + QString::number(n);
  return QFile::copy(qPath(file_), target);
}

bool FilePersistStore::_keepGameNotPlayedHere(const Root& root) {
  auto old = root.value.find(kGameStateKey);
  if (old == root.value.end()) return true;
  if ((!isUsableGameDocument(*old) || missedAGame_) && !_keepAside()) return false;
  missedAGame_ = false;
  return true;
}

void FilePersistStore::_backupOncePerDay() const {
  const QFileInfo info(qPath(file_));
  QDir directory = info.dir();
  if (!directory.mkpath("backups")) return;
  QDir backups(directory.filePath("backups"));
  const QString day = QDateTime::fromMSecsSinceEpoch(clock_()).date().toString(Qt::ISODate);
  const QString prefix = info.completeBaseName() + "-";
  const QString suffix = "." + info.suffix();
  if (backups.exists(prefix + day + suffix)) return;
  if (!QFile::copy(info.filePath(), backups.filePath(prefix + day + suffix))) return;
  QStringList kept = backups.entryList({prefix + "*" + suffix}, QDir::Files, QDir::Name);
  while (kept.size() > kBackupsKept) backups.remove(kept.takeFirst());
}

WriteResult FilePersistStore::_serialized(std::function<bool()> work) {
  return chain_.enqueue(std::move(work));
}

std::optional<GameState> FilePersistStore::loadGameState(TimeMs now) {
  const Root root = _readRoot();
  auto game = root.value.find(kGameStateKey);
  if (game == root.value.end() || !game->is_object()) return std::nullopt;
  return parseState(*game, now);
}

WriteResult FilePersistStore::saveGameState(const GameState& state) {
  return _serialized([this, doc = serializeGameState(state)]() mutable {
    Root root = _readRoot();
    if (root.status == RootStatus::unusable && !_keepAside()) return false;
    if (root.status == RootStatus::object) {
      if (!_keepGameNotPlayedHere(root)) return false;
      _backupOncePerDay();
    }
    root.value[kGameStateKey] = std::move(doc);
    return _writeRoot(root.value);
  });
}

WriteResult FilePersistStore::wipeGameState() {
  return _serialized([this] {
    Root root = _readRoot();
    if (root.status == RootStatus::unusable && !_keepAside()) return false;
    if (root.status == RootStatus::object) {
      if (!_keepGameNotPlayedHere(root)) return false;
      _backupOncePerDay();
    }
    root.value.erase(kGameStateKey);
    if (!root.value.empty()) return _writeRoot(root.value);
    QFile stale(qPath(file_));
    return !stale.exists() || stale.remove();
  });
}

Json FilePersistStore::loadMeta() {
  const Root root = _readRoot();
  auto meta = root.value.find(kMetaKey);
  if (meta == root.value.end() || !meta->is_object()) return Json::object();
  return *meta;
}

WriteResult FilePersistStore::saveMeta(const Json& meta) {
  return _serialized([this, meta = meta.is_object() ? meta : Json::object()]() mutable {
    Root root = _readRoot();
    if (root.status == RootStatus::unusable && !_keepAside()) return false;
    if (root.status == RootStatus::object) _backupOncePerDay();
    root.value[kMetaKey] = std::move(meta);
    return _writeRoot(root.value);
  });
}

std::shared_ptr<PersistStore> openPersistStore() {
  const SaveLocation location = saveLocationFromEnvironment();
  if (!QDir().mkpath(qPath(location.directory))) return std::make_shared<MemoryPersistStore>();
  return std::make_shared<FilePersistStore>(location.file);
}

}  // namespace hedgeloom
