// The background writer: strict request order, and failures that do not hold up later jobs.
#include "app/save/serial_writer.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

}  // namespace
}  // namespace hedgeloom
