// SPDX-License-Identifier: GPL-3.0-or-later
// Locking the save file at start: a second copy is turned away, a directory that cannot be made
// leaves the game unlocked rather than stopped.
#include "app/save/save_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace hedgeloom {
namespace {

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

}  // namespace
}  // namespace hedgeloom
