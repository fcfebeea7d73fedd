// SPDX-License-Identifier: GPL-3.0-or-later
// Where the save file is found, and the store chosen at start.
#include "app/save/save_location.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

#include "app/save/file_persist_store.h"
#include "core/save/memory_persist_store.h"

namespace hedgeloom {
namespace {

// Checks where the save file is placed and which store is opened for it. The first test hands its
// values straight to resolveSaveLocation, so it depends on neither the environment nor the disk.
// The others go through openPersistStore, which is called without arguments, so ScopedEnv sets the
// variables first and a QTemporaryDir holds whatever gets made. A dynamic_cast on the result then
// tells a FilePersistStore from the MemoryPersistStore expected when the directory cannot be used.
TEST(SaveLocationTest, FollowsTheDataDirectoryRules) {
  const struct {
    const char* label;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* directory;
  } cases[] = {
      {"data home set", "/data", "/home/ann", "/data/hedgeloom"},
      {"data home empty", "", "/home/ann", "/home/ann/.local/share/hedgeloom"},
      {"data home unset", std::nullopt, "/home/ann", "/home/ann/.local/share/hedgeloom"},
      {"data home set, no home", "/data", std::nullopt, "/data/hedgeloom"},
      {"relative data home is ignored", "data", "/home/ann", "/home/ann/.local/share/hedgeloom"},
      {"relative data home, no home", "./d", std::nullopt,
       "/tmp/x/hedgeloom-1000/.local/share/hedgeloom"},
      {"nothing set", std::nullopt, std::nullopt, "/tmp/x/hedgeloom-1000/.local/share/hedgeloom"},
      {"empty home", "", "", "/tmp/x/hedgeloom-1000/.local/share/hedgeloom"},
  };
  for (const auto& c : cases) {
    SaveLocation location = resolveSaveLocation(c.xdg, c.home, "/tmp/x", 1000);
    EXPECT_EQ(location.directory, c.directory) << c.label;
    // Derived from the expected directory: rfind with position 0 matches only at the very start,
    // so "/tmp/x/hedgeloom-1000/.local/share/hedgeloom" is a fallback and must name a private
    // root, while "/data/hedgeloom" must leave it empty.
    const bool fallback = std::string(c.directory).rfind("/tmp/x/", 0) == 0;
    EXPECT_EQ(location.privateRoot,
              fallback ? std::optional<std::string>("/tmp/x/hedgeloom-1000") : std::nullopt)
        << c.label;
    EXPECT_EQ(location.file, std::string(c.directory) + "/hedgeloom-state-v11.json") << c.label;
  }
}

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string before the variable is changed, because a later setenv or unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals passed
  // here do.
  const char* name_;
  // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
  // variable set to "" comes back as "".
  std::optional<std::string> old_;
};

TEST(OpenPersistStoreTest, CreatesTheProductDirectoryForTheFileStore) {
  QTemporaryDir data;
  ScopedEnv xdg("XDG_DATA_HOME", data.path().toStdString() + "/deep/er");
  std::shared_ptr<PersistStore> store = openPersistStore();
  auto* file = dynamic_cast<FilePersistStore*>(store.get());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->file(),
            data.path().toStdString() + "/deep/er/hedgeloom/hedgeloom-state-v11.json");
  EXPECT_TRUE(QDir(data.path() + "/deep/er/hedgeloom").exists());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(file->file())));
}

TEST(OpenPersistStoreTest, FallsBackToMemoryWhenTheDirectoryCannotBeMade) {
  QTemporaryDir data;
  QFile blocker(data.path() + "/not-a-dir");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The data home is now a regular file, and no directory can be made below one, whatever the
  // user's rights, so this also holds for root.
  ScopedEnv xdg("XDG_DATA_HOME", blocker.fileName().toStdString());
  std::shared_ptr<PersistStore> store = openPersistStore();
  EXPECT_NE(dynamic_cast<MemoryPersistStore*>(store.get()), nullptr);
}

// Without a home, the stand-in folder in the shared temporary folder is used only when it is this
// user's own private folder: anybody could have made that name first.
TEST(OpenPersistStoreTest, APerUserFolderMadeBySomebodyElseIsNotUsed) {
  const bool root = ::geteuid() == 0;
  const struct {
    const char* label;
    // Makes what is found at the per-user folder's name; false when it cannot be made here.
    std::function<bool(const QString& at)> plant;
    bool usable;
  } cases[] = {
      {"nothing there yet", [](const QString&) { return true; }, true},
      {"my own private folder",
       [](const QString& at) { return ::mkdir(QFile::encodeName(at).constData(), 0700) == 0; },
       true},
      {"a folder others may write to",
       [](const QString& at) {
         // A mode given to mkdir is cut by the umask (0777 under 022 becomes 0755), so the open
         // bits are set by a separate chmod.
         return ::mkdir(QFile::encodeName(at).constData(), 0700) == 0 &&
                ::chmod(QFile::encodeName(at).constData(), 0777) == 0;
       },
       false},
      {"another user's folder",
       [root](const QString& at) {
         // Giving a folder away takes root; for other users this returns false and the loop skips
         // the case.
         return root && ::mkdir(QFile::encodeName(at).constData(), 0700) == 0 &&
                ::chown(QFile::encodeName(at).constData(), 65534, 65534) == 0;
       },
       false},
      {"a link to a folder elsewhere",
       [](const QString& at) {
         return QDir().mkpath(at + "-elsewhere") && QFile::link(at + "-elsewhere", at);
       },
       false},
      {"a file",
       [](const QString& at) {
         QFile file(at);
         return file.open(QIODevice::WriteOnly);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir temp;
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv tmpdir("TMPDIR", temp.path().toStdString());
    const QString mine = temp.path() + "/hedgeloom-" + QString::number(::geteuid());
    if (!c.plant(mine)) {
      std::cout << "[ SKIPPED  ] " << c.label << ": cannot be made by this user\n";
      continue;
    }
    // Taken after planting, so the planted entry is in the list and only what openPersistStore
    // adds or removes would make a difference.
    const QStringList before =
        QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    std::shared_ptr<PersistStore> store = openPersistStore();
    auto* file = dynamic_cast<FilePersistStore*>(store.get());
    EXPECT_EQ(file != nullptr, c.usable);
    if (c.usable) {
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(file->file(),
                mine.toStdString() + "/.local/share/hedgeloom/hedgeloom-state-v11.json");
      struct stat info {};
      // lstat looks at the name itself, so a link there would not pass for the folder it points
      // to.
      ASSERT_EQ(::lstat(QFile::encodeName(mine).constData(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    } else {
      // Played from memory; nothing was made in or beside what somebody else put there.
      EXPECT_NE(dynamic_cast<MemoryPersistStore*>(store.get()), nullptr);
      EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                before);
      // The listing above covers only the top level, so the inside of the planted folder and the
      // link's target are checked separately.
      EXPECT_FALSE(QFile::exists(mine + "/.local"));
      EXPECT_FALSE(QFile::exists(mine + "-elsewhere/.local"));
    }
  }
}

}  // namespace
}  // namespace hedgeloom
