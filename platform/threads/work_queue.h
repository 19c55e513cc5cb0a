#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <limits>
#include <mutex>
#include <utility>

namespace threads {

// The queue between the threads that hand work on and the threads that do it:
// the extension's workers and the resource thread. Items are taken in the
// order they came, except those put ahead. Any thread may put and take.
template <class Item>
class WorkQueue {
 public:
  enum class Put {
    queued,  // a taker gets it
    full,    // max_waiting items wait already; not queued
    closed,  // closed; not queued
  };

  WorkQueue() = default;
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // Queues item behind the others, or says why not.
  Put put(Item item, std::size_t max_waiting = std::numeric_limits<std::size_t>::max()) {
    {
      std::lock_guard lock(mutex_);
      if (closed_) return Put::closed;
      if (items_.size() >= max_waiting) return Put::full;
      items_.push_back(std::move(item));
    }
    wake_.notify_one();
    return Put::queued;
  }

  // Queues item before every waiting one, whatever the count; nothing when closed.
  void put_first(Item item) {
    {
      std::lock_guard lock(mutex_);
      if (closed_) return;
      items_.push_front(std::move(item));
    }
    wake_.notify_one();
  }

  // Waits for the next item and moves it into item; false once the queue is
  // closed and empty, when there is nothing more to take.
  bool take(Item& item) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return closed_ || !items_.empty(); });
    if (items_.empty()) return false;
    item = std::move(items_.front());
    items_.pop_front();
    return true;
  }

  // Refuses further items; the queued ones are still taken.
  void close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    wake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;  // an item came, or closed
  std::deque<Item> items_;
  bool closed_ = false;
};

}  // namespace threads
