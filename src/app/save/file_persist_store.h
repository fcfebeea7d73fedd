// SPDX-License-Identifier: GPL-3.0-or-later
// The save file store: one JSON file holding "game-state" and "meta" (and any other root keys
// found there), replaced atomically by one background writer.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/save/save_file_io.h"
#include "app/save/serial_writer.h"
#include "core/save/persist_store.h"

namespace hedgeloom {

// What one read of the save file found, as a store keeps it: the root within the bounds below, and
// which version of the file it came from.
struct SaveFileRead {
  enum class Status { missing, blank, object, unusable, refused };
  Status status = Status::missing;
  Json value = Json::object();  // an empty object unless status is object
  SaveFileTarget target;        // where it was read from, and where it is written
  bool couldNotRead = false;    // the file was there but could not be opened or read
  int64_t parses = 0;           // how often the text was parsed to get this (0 or 1)
};

// Reads and parses the save file `file` once, keeping what a store keeps of it. Only reads: safe
// while another process owns the file. Made at start before the file is locked, it gives the
// settings the start needs first and is then handed to the store, which takes it as its root
// unless the file changed meanwhile.
SaveFileRead readSaveFile(const std::string& file);

// The settings ("meta") of `read`, or an empty object.
Json savedMeta(const SaveFileRead& read);

// The file is read and parsed once, when it is first needed; the store then keeps its root in
// memory, and each write changes its key there and replaces the whole file through a temporary
// file in the same directory, synced before and after the rename, so the file on disk is always a
// complete document. The file is read again only when it is no longer the one the store last read
// or wrote (another program replaced or edited it). Before the file's content is replaced while
// it could not be used (not a JSON object, or a game document without a usable field, or one too
// large for the game's own), or before a game is replaced that this store once failed to read (the
// file could not be opened), a copy is kept beside it as "<file>.unreadable-<ms>"; when that copy
// cannot be made the write fails instead. The first write of each calendar day copies the current
// file into "backups/" beside it, keeping the newest seven. Before its first write the store
// removes the temporary files a killed save left beside the file.
//
// Root keys other than the game's two (another program's, a newer version's) are kept in their
// place across rewrites, but only the first 32 and only as much of them as fits in 32 KiB of the
// file's text; unknown settings in "meta" likewise up to 16 KiB. So a write costs about what the
// game's own state costs, whatever a crafted file held.
//
// Only what inspectSaveFile accepts is read, copied or replaced: a folder, pipe, device or a link
// that is not the player's own at the save path is left as it is; loads find no game there and
// every write fails until it is gone. A file over the size limit is not read either, but the
// first write renames it to the name a copy kept aside gets; only where it cannot be moved is it
// left like the others.
//
// Writes are coalesced: one game write and one settings write may wait behind the write in
// progress, and a newer one takes the place of the waiting one of its kind (its caller gets the
// newer write's outcome). A burst of saves costs at most two writes, memory stays bounded, and
// the store's destruction waits only for those. A load never waits for a write on the disk.
class FilePersistStore final : public PersistStore {
 public:
  // `clock` names the copies and decides the backup day; it is called on the writer thread.
  // `readAhead`, a read of `file` made earlier in this process, spares the first load a second
  // read and parse as long as the file is still that version.
  explicit FilePersistStore(std::string file, std::function<TimeMs()> clock = nullptr,
                            std::optional<SaveFileRead> readAhead = std::nullopt);
  // Finishes the write in progress and the waiting ones.
  ~FilePersistStore() override = default;

  const std::string& file() const { return file_; }

  std::optional<GameState> loadGameState(TimeMs now) override;
  WriteResult saveGameState(const GameState& state) override;
  WriteResult wipeGameState() override;
  Json loadMeta() override;
  WriteResult saveMeta(const Json& meta) override;
  WriteResult updateMeta(std::function<void(Json&)> change) override;
  bool lastWriteFailed() const override { return lastWriteFailed_; }
  std::string location() const override { return file_; }
  std::optional<UnreadableGame> takeUnreadableGame() override;

  // The disk work done so far: how often the file was read and parsed (a read ahead it was given
  // included), and how many bytes the writes of the save file handed to the disk. For tests and
  // benchmarks.
  struct Work {
    int64_t parses = 0;
    int64_t bytesWritten = 0;
  };
  Work work() const { return {parses_, bytesWritten_}; }

 private:
  using RootStatus = SaveFileRead::Status;
  using Root = SaveFileRead;
  // Takes `read` as the kept root, as the file held it when read.
  void _adopt(SaveFileRead read);
  // Whether the kept root is what the file at `target` holds as last read or written.
  bool _keptRootIs(const SaveFileTarget& target) const;
  // The kept root, read first when the file is not the one last read or written. REQUIRES:
  // rootMutex_ held.
  Root& _root();
  // Calls `use` with the root as the file holds it: the kept one, unless a failed write changed it.
  template <class Use>
  auto _withStoredRoot(Use use);
  // Writes the kept root (after the day's backup when `backupDue`) and, when that worked, notes
  // the new file as its own. REQUIRES: `lock` holds rootMutex_; it is let go while the disk
  // works and held again on return.
  bool _writeRoot(std::unique_lock<std::mutex>& lock, bool backupDue);
  // Copies the file beside itself before content that could not be read is replaced.
  bool _keepAside(const Root& root) const;
  // Renames a file too large to read to the name a copy kept aside gets, so the new game can be
  // saved; false when it cannot be moved (a read-only folder, a link at the save path).
  bool _moveAside(const Root& root) const;
  // Before the game in `root` is replaced or removed: keeps the file aside when that game is not
  // usable, or when the file could not be read at some point (at start, typically), so the game
  // in it may never have been played in this run. False when that copy could not be made.
  bool _keepGameNotPlayedHere(const Root& root);
  // The steps every write takes before it changes the root: none when it must not go on, else
  // whether the day's backup of the file is due before it is replaced.
  std::optional<bool> _prepareChange(Root& root, bool replacesGame);
  void _backupOncePerDay(const SaveFileTarget& target) const;
  // Removes what a save killed half-way may have left beside the file (see isStaleTemporaryName).
  void _removeStaleTemporaries() const;
  // `job` that also notes its outcome for lastWriteFailed.
  std::function<bool()> _noted(std::function<bool()> job);
  // Queues `change` of the settings map: one waiting write applies every change not yet written,
  // in the order they were asked for.
  WriteResult _queueMetaChange(std::function<void(Json&)> change);

  std::string file_;
  std::function<TimeMs()> clock_;
  // The root of the file as last read, with this store's writes applied (also one that failed).
  std::mutex rootMutex_;
  Root root_;                   // guarded by rootMutex_
  bool rootKept_ = false;       // root_ has been read; guarded by rootMutex_
  bool rootUnwritten_ = false;  // root_ holds a change the file lacks; guarded by rootMutex_
  mutable std::atomic<int64_t> parses_ = 0;
  std::atomic<int64_t> bytesWritten_ = 0;
  // Set when the file existed but could not be opened or read; cleared once the game in it has
  // been kept aside. Loads run on the caller's thread, writes on the writer's.
  mutable std::atomic<bool> missedAGame_ = false;
  std::atomic<bool> lastWriteFailed_ = false;
  // A load found a game it could not read, not yet told.
  std::atomic<bool> foundUnreadable_ = false;
  // A load found a save file too large to read, not yet told.
  std::atomic<bool> foundTooLarge_ = false;
  mutable std::mutex keptAsMutex_;
  mutable std::string keptAs_;  // the copy the last keeping aside made
  std::mutex metaMutex_;
  std::vector<std::function<void(Json&)>> metaChanges_;  // guarded by metaMutex_
  SerialWriter chain_;  // last: its destructor finishes the writes while the rest still exists
};

// The text a save file holding `root` is written as: indented, or without indents when that is
// larger than `limit` bytes; none when even that is larger, since the reader would refuse it.
std::optional<std::string> saveFileText(const Json& root, int64_t limit = kSaveFileLimitBytes);

// The store of this run: a FilePersistStore in the product directory of the environment's data
// directory, created when missing, taking `readAhead` (a read of that file made earlier at
// start); a MemoryPersistStore when that directory cannot be created.
std::shared_ptr<PersistStore> openPersistStore(
    std::optional<SaveFileRead> readAhead = std::nullopt);

// The settings ("meta") saved in `file`, or an empty object. Only reads: safe while another
// process owns the file (a store would tidy the folder around it). Reads only the settings.
Json readSavedMeta(const std::string& file);

}  // namespace hedgeloom
