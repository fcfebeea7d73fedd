// The background writer thread.
#include "app/save/serial_writer.h"

#include <utility>

namespace hedgeloom {

SerialWriter::SerialWriter() : thread_([this] { run(); }) {}

SerialWriter::~SerialWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::shared_future<bool> SerialWriter::enqueue(std::function<bool()> job) {
  std::packaged_task<bool()> task(std::move(job));
  std::shared_future<bool> result = task.get_future().share();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
  return result;
}

void SerialWriter::run() {
  for (;;) {
    std::packaged_task<bool()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to write
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace hedgeloom
