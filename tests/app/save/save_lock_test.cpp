// SPDX-License-Identifier: GPL-3.0-or-later
// Locking the save file at start: a second copy is turned away, a directory that cannot be made
// leaves the game unlocked rather than stopped, and another local user can neither take the lock
// nor read what the game makes.
#include "app/save/save_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/save/file_persist_store.h"

namespace hedgeloom {
namespace {

// The user that plays "another local user" ("nobody" on Debian).
constexpr uid_t kOtherUser = 65534;

// A process of another local user that opens `path` as far as it may and holds a lock on it (a
// shared one needs only read access) until it is ended.
class OtherUsersLock {
 public:
  explicit OtherUsersLock(const std::string& path) {
    int answer[2];
    if (::pipe(answer) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(answer[0]);
      char took = 0;
      if (::setgroups(0, nullptr) == 0 && ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        took = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0;
      }
      [[maybe_unused]] const ssize_t told = ::write(answer[1], &took, 1);
      ::pause();
      ::_exit(0);
    }
    ::close(answer[1]);
    char took = 0;
    took_ = ::read(answer[0], &took, 1) == 1 && took;
    ::close(answer[0]);
  }
  ~OtherUsersLock() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool took() const { return took_; }

 private:
  pid_t pid_ = -1;
  bool took_ = false;
};

mode_t modeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

SaveLocation locationIn(const QString& directory) {
  const std::string dir = directory.toStdString();
  return {dir, dir + "/hedgeloom-state-v11.json", std::nullopt};
}

TEST(LockSaveFileTest, MakesTheDirectoryAndTurnsASecondCopyAway) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const SaveLocation location = locationIn(root.path() + "/data/hedgeloom");

  SaveLock::Outcome first = lockSaveFile(location);
  EXPECT_TRUE(QDir(root.path() + "/data/hedgeloom").exists());
  EXPECT_FALSE(first.heldElsewhere);
  EXPECT_TRUE(first.lock.has_value());

  const SaveLock::Outcome second = lockSaveFile(location);
  EXPECT_TRUE(second.heldElsewhere);
  EXPECT_FALSE(second.lock.has_value());

  first.lock.reset();
  const SaveLock::Outcome after = lockSaveFile(location);
  EXPECT_FALSE(after.heldElsewhere);
  EXPECT_TRUE(after.lock.has_value());
}

// The holder notes which program it is, so that a later start knows without asking it; a new
// holder's note replaces the last one, and a lock file without a note (an older version's) says
// nothing.
TEST(LockSaveFileTest, TheLockSaysWhichProgramHoldsIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const SaveLocation location = locationIn(root.path() + "/data/hedgeloom");
  {
    SaveLock::Outcome first = lockSaveFile(location);
    ASSERT_TRUE(first.lock.has_value());
    EXPECT_EQ(lockHolder(location.file), "");
    EXPECT_TRUE(first.lock->noteHolder(kWindowHolder));
    EXPECT_EQ(lockHolder(location.file), "window");
    EXPECT_TRUE(lockSaveFile(location).heldElsewhere);
  }
  SaveLock::Outcome next = lockSaveFile(location);
  ASSERT_TRUE(next.lock.has_value());
  EXPECT_TRUE(next.lock->noteHolder(kTerminalHolder));
  EXPECT_EQ(lockHolder(location.file), "terminal");
  EXPECT_EQ(lockHolder((root.path() + "/nowhere/save.json").toStdString()), "");
}

TEST(LockSaveFileTest, ADirectoryThatCannotBeMadeGoesOnWithoutALock) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QFile blocker(root.path() + "/data");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  const SaveLock::Outcome outcome = lockSaveFile(locationIn(root.path() + "/data/hedgeloom"));
  EXPECT_FALSE(outcome.heldElsewhere);
  EXPECT_FALSE(outcome.lock.has_value());
}

// A regression: the lock lay beside the save path, so two data folders whose save files are links
// to one file both ran, and the later write won.
TEST(LockSaveFileTest, SavePathsLinkedToOneFileShareOneLock) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  ASSERT_TRUE(QDir().mkpath(root.path() + "/synced"));
  QFile shared(root.path() + "/synced/save.json");
  ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
  shared.close();
  const SaveLocation first = locationIn(root.path() + "/one/hedgeloom");
  const SaveLocation second = locationIn(root.path() + "/two/hedgeloom");
  for (const SaveLocation& location : {first, second}) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(location.directory)));
    ASSERT_TRUE(
        QFile::link(root.path() + "/synced/save.json", QString::fromStdString(location.file)));
  }
  EXPECT_EQ(lockFileFor(first.file), (root.path() + "/synced/save.json.lock").toStdString());

  SaveLock::Outcome running = lockSaveFile(first);
  ASSERT_TRUE(running.lock.has_value());
  EXPECT_TRUE(lockSaveFile(second).heldElsewhere);
}

// A regression: a lock file that was a folder or a dangling link let a second copy start. Whatever
// stands at the lock path, a second copy is turned away, and no start waits on it.
TEST(LockSaveFileTest, WhateverStandsAtTheLockPathNeverLetsASecondCopyIn) {
  const struct {
    const char* label;
    std::function<bool(const std::string& lock)> make;
    bool refused;  // the game must not start: the lock file is in the way
  } cases[] = {
      {"a folder", [](const std::string& lock) { return ::mkdir(lock.c_str(), 0700) == 0; }, true},
      {"a dangling link",
       [](const std::string& lock) { return ::symlink("nowhere", lock.c_str()) == 0; }, false},
      {"a link to a file of the player's",
       [](const std::string& lock) {
         QFile kept(QString::fromStdString(lock + "-kept"));
         return kept.open(QIODevice::WriteOnly) &&
                ::symlink((lock + "-kept").c_str(), lock.c_str()) == 0;
       },
       false},
      {"a named pipe", [](const std::string& lock) { return ::mkfifo(lock.c_str(), 0600) == 0; },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const SaveLocation location = locationIn(root.path());
    const std::string lock = location.file + ".lock";
    ASSERT_TRUE(c.make(lock));

    SaveLock::Outcome first = lockSaveFile(location);
    const SaveLock::Outcome second = lockSaveFile(location);
    if (c.refused) {
      EXPECT_EQ(first.cannotLock, lock);
      EXPECT_FALSE(first.lock.has_value());
      EXPECT_TRUE(QFileInfo(QString::fromStdString(lock)).isDir()) << "left as it is";
      continue;
    }
    ASSERT_TRUE(first.lock.has_value());
    EXPECT_TRUE(second.heldElsewhere);
    const QFileInfo now(QString::fromStdString(lock));
    EXPECT_TRUE(now.isFile() && !now.isSymLink()) << "replaced by a lock file of the game's";
    EXPECT_FALSE(QFile::exists(root.path() + "/nowhere")) << "nothing made at a link's end";
  }
}

// A copy that is quitting says so beside its holder's name, and a start waits for it to let go;
// a lock file that is no regular file says nothing, and reading it never waits.
TEST(LockSaveFileTest, AStartWaitsForACopyThatSaysItIsQuitting) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const SaveLocation location = locationIn(root.path());
  SaveLock::Outcome running = lockSaveFile(location);
  ASSERT_TRUE(running.lock.has_value());
  ASSERT_TRUE(running.lock->noteHolder(kTerminalHolder));
  EXPECT_FALSE(lockHolderIsQuitting(location.file));
  int waits = 0;
  EXPECT_TRUE(lockSaveFileAfterQuittingCopy(location, std::chrono::seconds(5), [&] { ++waits; })
                  .heldElsewhere)
      << "a running copy is not waited for";
  EXPECT_EQ(waits, 0);

  running.lock->noteQuitting(true);
  EXPECT_TRUE(lockHolderIsQuitting(location.file));
  EXPECT_EQ(lockHolder(location.file), "terminal");
  std::thread quitting([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    running.lock.reset();  // its saves are written: it lets go
  });
  const SaveLock::Outcome next =
      lockSaveFileAfterQuittingCopy(location, std::chrono::seconds(20), [&] { ++waits; });
  quitting.join();
  EXPECT_TRUE(next.lock.has_value());
  EXPECT_EQ(waits, 1) << "said once";

  const std::string lock = location.file + ".lock";
  ::unlink(lock.c_str());
  ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
  EXPECT_EQ(lockHolder(location.file), "") << "a pipe is not read";
}

TEST(LockSaveFileTest, AnOlderCopyHoldingAnOpenLockFileIsStillSeen) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const SaveLocation location = locationIn(root.path());
  // An older version made its lock file 0644 and runs on it.
  const int older = ::open((location.file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(older, 0);
  ::fchmod(older, 0644);
  ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(lockSaveFile(location).heldElsewhere);
  ::close(older);

  // Once it has ended, the file is replaced by one only the player can open.
  SaveLock::Outcome after = lockSaveFile(location);
  EXPECT_TRUE(after.lock.has_value());
  EXPECT_EQ(modeOf(QString::fromStdString(location.file + ".lock")), 0600u);
  EXPECT_TRUE(lockSaveFile(location).heldElsewhere);
}

TEST(LockSaveFileTest, AnotherLocalUserCannotHoldTheLockNorReadTheSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  struct Case {
    const char* label;
    // What is there before the game starts, in a folder tree others may enter.
    void (*before)(const QString& folder);
    bool otherTakesItFirst;  // the other user could lock what was there
    mode_t folderMode;       // the product folder's mode afterwards
  };
  const std::vector<Case> cases = {
      {"the game makes the folder", [](const QString&) {}, false, 0700},
      {"an open folder and a 0644 lock file from an older version",
       [](const QString& folder) {
         ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0755), 0);
         const QString lock = folder + "/hedgeloom-state-v11.json.lock";
         const int fd = ::open(QFile::encodeName(lock).constData(), O_CREAT | O_WRONLY, 0644);
         ASSERT_GE(fd, 0);
         ::fchmod(fd, 0644);
         ::close(fd);
       },
       true, 0755},
      {"a lock file another user made in an open folder",
       [](const QString& folder) {
         ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0777), 0);
         ::chmod(QFile::encodeName(folder).constData(), 0777);
         const QString lock = folder + "/hedgeloom-state-v11.json.lock";
         const int fd = ::open(QFile::encodeName(lock).constData(), O_CREAT | O_WRONLY, 0644);
         ASSERT_GE(fd, 0);
         ::fchmod(fd, 0644);
         ASSERT_EQ(::fchown(fd, kOtherUser, kOtherUser), 0);
         ::close(fd);
       },
       true, 0777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The other user may walk down to where the game keeps its files.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(root.path() + "/data"));
    ASSERT_EQ(::chmod(QFile::encodeName(root.path() + "/data").constData(), 0755), 0);
    const QString folder = root.path() + "/data/hedgeloom";
    c.before(folder);
    if (HasFatalFailure()) return;
    const QString lockFile = folder + "/hedgeloom-state-v11.json.lock";
    std::optional<OtherUsersLock> early;
    if (QFile::exists(lockFile)) {
      early.emplace(lockFile.toStdString());
      EXPECT_EQ(early->took(), c.otherTakesItFirst);
    }

    SaveLock::Outcome ours = lockSaveFile(locationIn(folder));
    EXPECT_FALSE(ours.heldElsewhere);
    EXPECT_TRUE(ours.lock.has_value());
    EXPECT_EQ(modeOf(folder), c.folderMode);
    EXPECT_EQ(modeOf(lockFile), 0600u);
    EXPECT_FALSE(OtherUsersLock(lockFile.toStdString()).took());

    // What the game writes there is the player's only.
    const std::string save = (folder + "/hedgeloom-state-v11.json").toStdString();
    {
      FilePersistStore store(save);
      // The second write finds a file to copy into the day's backup.
      ASSERT_TRUE(store.saveMeta(Json::object({{"lang", "en"}})).get());
      ASSERT_TRUE(store.saveMeta(Json::object({{"lang", "pl"}})).get());
    }
    EXPECT_EQ(modeOf(QString::fromStdString(save)), 0600u);
    EXPECT_EQ(modeOf(folder + "/backups"), 0700u);
  }
}

}  // namespace
}  // namespace hedgeloom
