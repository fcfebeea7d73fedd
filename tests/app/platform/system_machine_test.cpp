// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's figures read from the kernel's files: this machine's own, and a folder of files
// that are missing or unreadable.
#include "app/platform/system_machine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace hedgeloom {
namespace {

// Checks the MachineSource that systemMachine() builds, first over the running kernel's own files,
// then over a temporary folder of made-up ones. Live figures can only be held to loose bounds,
// while planted text allows exact values. write() replaces one file whole, so a test can change a
// figure under a source that is already built.
void write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  QFile file(dir.filePath(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST(SystemMachineTest, ThisMachinesFigures) {
  const std::unique_ptr<MachineSource> machine = systemMachine();
  const std::optional<double> first = machine->uptimeSeconds();
  ASSERT_TRUE(first);
  EXPECT_GT(*first, 0);
  const MachineLoad load = machine->load();
  EXPECT_TRUE(load.load);
  ASSERT_TRUE(load.memory);
  EXPECT_GT(load.memory->totalMiB, 0);
  EXPECT_TRUE(load.cpu);
  ASSERT_TRUE(load.tasks);
  EXPECT_GT(*load.tasks, 1) << "this test and its parent at least";
  EXPECT_GE(machine->uptimeSeconds().value_or(0), *first);
}

TEST(SystemMachineTest, AFolderOfTheKernelsFiles) {
  QTemporaryDir proc;
  write(proc, "uptime", "273519.85 2003917.06\n");
  write(proc, "loadavg", "0.42 0.51 0.48 2/361 30463\n");
  write(proc, "stat", "cpu  10 0 5 85 0 0 0 0 0 0\nprocs_running 2\n");
  ASSERT_TRUE(QDir(proc.path()).mkpath("1"));
  ASSERT_TRUE(QDir(proc.path()).mkpath("4410"));
  ASSERT_TRUE(QDir(proc.path()).mkpath("sys"));
  const std::unique_ptr<MachineSource> machine = systemMachine(proc.path().toStdString());
  EXPECT_EQ(machine->uptimeSeconds(), 273519.85);
  const MachineLoad load = machine->load();
  EXPECT_EQ(load.load, (std::array{0.42, 0.51, 0.48}));
  // The two tasks are the folders named by a number, 1 and 4410; sys is passed over, and the 361
  // in loadavg is not the count reported.
  EXPECT_EQ(load.tasks, 2);
  EXPECT_EQ(load.running, 2);
  EXPECT_FALSE(load.memory) << "no meminfo: the monitor makes memory up";

  // The same source has to read the file again here, and text that is no number gives no uptime.
  write(proc, "uptime", "soon\n");
  EXPECT_FALSE(machine->uptimeSeconds());
  EXPECT_FALSE(systemMachine("/nonexistent")->load().tasks);
}

}  // namespace
}  // namespace hedgeloom
