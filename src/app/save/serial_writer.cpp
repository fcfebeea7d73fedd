// SPDX-License-Identifier: GPL-3.0-or-later
// The background writer thread.
#include "app/save/serial_writer.h"

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace hedgeloom {

SerialWriter::SerialWriter() : thread_([this] { run(); }) {
  // Named for thread lists (top -H, /proc), where the saves' share of the game's work shows.
  pthread_setname_np(thread_.native_handle(), "save writer");
}

SerialWriter::~SerialWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

std::shared_future<bool> SerialWriter::enqueue(std::function<bool()> job, int slot) {
  std::lock_guard lock(mutex_);
  if (slot != kOwnSlot) {
    auto same = std::find_if(queue_.begin(), queue_.end(),
                             [slot](const Job& waiting) { return waiting.slot == slot; });
    if (same != queue_.end()) {
      // The newer job runs where it was asked for, behind everything requested before it.
      Job replaced = std::move(*same);
      queue_.erase(same);
      replaced.work = std::move(job);
      queue_.push_back(std::move(replaced));
      return queue_.back().result;
    }
  }
  Job entry{slot, std::move(job), std::make_shared<std::promise<bool>>(), {}};
  entry.result = entry.done->get_future().share();
  std::shared_future<bool> result = entry.result;
  queue_.push_back(std::move(entry));
  wake_.notify_one();
  return result;
}

size_t SerialWriter::waiting() {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void SerialWriter::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to write
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    try {
      job.done->set_value(job.work());
    } catch (...) {
      job.done->set_exception(std::current_exception());
    }
  }
}

}  // namespace hedgeloom
