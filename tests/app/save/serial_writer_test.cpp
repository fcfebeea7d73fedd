// SPDX-License-Identifier: GPL-3.0-or-later
// The background writer: strict request order, and failures that do not hold up later jobs.
#include "app/save/serial_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hedgeloom {
namespace {

TEST(SerialWriterTest, RunsJobsOneAfterAnotherInRequestOrder) {
  std::vector<int> ran;  // only the writer thread touches it until the last result is in
  std::vector<std::shared_future<bool>> results;
  {
    SerialWriter writer;
    for (int i = 0; i < 200; ++i) {
      results.push_back(writer.enqueue([&ran, i] {
        ran.push_back(i);
        return true;
      }));
    }
    results.back().wait();
  }
  std::vector<int> expected(200);
  for (int i = 0; i < 200; ++i) expected[i] = i;
  EXPECT_EQ(ran, expected);
}

TEST(SerialWriterTest, FailedJobsDoNotHoldUpLaterOnes) {
  SerialWriter writer;
  std::shared_future<bool> refused = writer.enqueue([] { return false; });
  std::shared_future<bool> thrown =
      writer.enqueue([]() -> bool { throw std::runtime_error("disk gone"); });
  std::shared_future<bool> later = writer.enqueue([] { return true; });
  EXPECT_TRUE(later.get());
  EXPECT_FALSE(refused.get());
  EXPECT_THROW(thrown.get(), std::runtime_error);
}

TEST(SerialWriterTest, FinishesQueuedJobsBeforeItStops) {
  int ran = 0;
  std::vector<std::shared_future<bool>> results;
  {
    SerialWriter writer;
    for (int i = 0; i < 50; ++i) {
      results.push_back(writer.enqueue([&ran] { return ++ran > 0; }));
    }
  }
  EXPECT_EQ(ran, 50);
  for (auto& result : results) EXPECT_TRUE(result.get());
}

TEST(SerialWriterTest, AWaitingJobIsReplacedByANewerOneOfItsSlot) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::vector<std::string> ran;  // only the writer thread touches it until the last result is in
  std::vector<std::shared_future<bool>> results;
  {
    SerialWriter writer;
    results.push_back(writer.enqueue([&ran, open] {
      open.wait();  // holds the writer while the others come in
      ran.push_back("first");
      return true;
    }));
    while (writer.waiting() != 0) std::this_thread::yield();
    const auto job = [&ran](std::string name, bool ok) {
      return [&ran, name, ok] {
        ran.push_back(name);
        return ok;
      };
    };
    results.push_back(writer.enqueue(job("game 1", true), 0));
    results.push_back(writer.enqueue(job("meta 1", true), 1));
    results.push_back(writer.enqueue(job("game 2", true), 0));
    results.push_back(writer.enqueue(job("own", true)));
    results.push_back(writer.enqueue(job("game 3", false), 0));
    EXPECT_EQ(writer.waiting(), 3u) << "one waiting job per slot, and the unslotted one";
    gate.set_value();
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "meta 1", "own", "game 3"}));
  // Every caller of a replaced job learns the outcome of the one that ran in its place.
  const std::vector<bool> outcomes = {true, false, true, false, true, false};
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i].get(), outcomes[i]) << i;
}

}  // namespace
}  // namespace hedgeloom
