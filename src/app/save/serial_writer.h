// SPDX-License-Identifier: GPL-3.0-or-later
// One background thread that runs queued jobs strictly one after another, so that disk writes
// never hold up the UI thread, and that lets a newer write replace an older one still waiting.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace hedgeloom {

class SerialWriter {
 public:
  // Jobs in this slot are never replaced.
  static constexpr int kOwnSlot = -1;

  SerialWriter();
  // Runs the job in progress and every job still waiting, then stops the thread.
  ~SerialWriter();
  SerialWriter(const SerialWriter&) = delete;
  SerialWriter& operator=(const SerialWriter&) = delete;

  // Queues `job` behind all earlier ones; the result is its outcome. A job that fails (false or an
  // exception, which lands in the result) does not hold up the later ones.
  // When a job of the same `slot` (0 or more) is still waiting, it is dropped for `job`, which
  // joins the end of the queue, and both callers get the outcome of `job`: the job in progress and
  // one waiting job per slot is all that is ever held, however fast jobs come. A job's outcome
  // still comes after everything requested before it has run.
  std::shared_future<bool> enqueue(std::function<bool()> job, int slot = kOwnSlot);

  // How many jobs are waiting (not counting the one in progress).
  size_t waiting();

 private:
  struct Job {
    int slot = kOwnSlot;
    std::function<bool()> work;
    std::shared_ptr<std::promise<bool>> done;
    std::shared_future<bool> result;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the queue exists
};

}  // namespace hedgeloom
