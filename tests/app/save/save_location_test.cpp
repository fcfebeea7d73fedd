// Where the save file is found, and the store chosen at start.
#include "app/save/save_location.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "app/save/file_persist_store.h"
#include "core/save/memory_persist_store.h"

namespace hedgeloom {
namespace {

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
      {"nothing set", std::nullopt, std::nullopt, "/tmp/x/.local/share/hedgeloom"},
      {"empty home", "", "", "/tmp/x/.local/share/hedgeloom"},
  };
  for (const auto& c : cases) {
    SaveLocation location = resolveSaveLocation(c.xdg, c.home, "/tmp/x");
    EXPECT_EQ(location.directory, c.directory) << c.label;
    EXPECT_EQ(location.file, std::string(c.directory) + "/hedgeloom-state-v11.json") << c.label;
  }
}

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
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
  const char* name_;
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
  ScopedEnv xdg("XDG_DATA_HOME", blocker.fileName().toStdString());
  std::shared_ptr<PersistStore> store = openPersistStore();
  EXPECT_NE(dynamic_cast<MemoryPersistStore*>(store.get()), nullptr);
}

}  // namespace
}  // namespace hedgeloom
