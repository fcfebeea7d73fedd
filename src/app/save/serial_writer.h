// One background thread that runs queued jobs strictly one after another, in request order, so
// that disk writes never hold up the UI thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace hedgeloom {

class SerialWriter {
 public:
  SerialWriter();
  // Runs every job still queued, then stops the thread.
  ~SerialWriter();
  SerialWriter(const SerialWriter&) = delete;
  SerialWriter& operator=(const SerialWriter&) = delete;

  // Queues `job` behind all earlier ones; the result is its outcome. A job that fails (false or an
  // exception, which lands in the result) does not hold up the later ones.
  std::shared_future<bool> enqueue(std::function<bool()> job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<bool()>> queue_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the queue exists
};

}  // namespace hedgeloom
