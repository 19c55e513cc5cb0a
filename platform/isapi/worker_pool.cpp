#include "platform/isapi/worker_pool.h"

#include <utility>

namespace isapi {

WorkerPool::WorkerPool(std::size_t size, std::size_t max_waiting, StartThread start_thread)
    : size_(size), max_waiting_(max_waiting), start_thread_(std::move(start_thread)) {
  threads_.reserve(
      size);  // so a started thread is always kept: a dropped one would end the process
}

WorkerPool::~WorkerPool() { stop(std::chrono::steady_clock::duration::max()); }

std::thread WorkerPool::start_std_thread(std::function<void()> body) {
  return std::thread(std::move(body));
}

WorkerPool::Submitted WorkerPool::submit(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return Submitted::stopped;
  start_missing_workers();
  switch (jobs_.put(std::move(job), max_waiting_)) {
    case Jobs::Put::queued: return Submitted::queued;
    case Jobs::Put::full: return Submitted::full;
    case Jobs::Put::closed: break;
  }
  return Submitted::stopped;
}

// No threads until there is work: a library loaded and never used costs nothing.
// Called under the lock, so a new worker takes no job before it is counted.
void WorkerPool::start_missing_workers() {
  while (threads_.size() < size_) {
    try {
      threads_.push_back(start_thread_([this] { work(); }));
    } catch (...) {
      if (threads_.empty()) throw;
      return;  // the workers there serve; the others are tried again with the next job
    }
    ++running_;
  }
}

bool WorkerPool::stop(std::chrono::steady_clock::duration timeout) {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  jobs_.close();
  const bool ended = timeout == std::chrono::steady_clock::duration::max()
                         ? (ended_.wait(lock, [this] { return running_ == 0; }), true)
                         : ended_.wait_for(lock, timeout, [this] { return running_ == 0; });
  std::vector<std::thread> threads = std::move(threads_);
  threads_.clear();
  lock.unlock();
  for (std::thread& t : threads) {
    if (ended)
      t.join();
    else
      t.detach();
  }
  return ended;
}

void WorkerPool::work() {
  std::function<void()> job;
  while (jobs_.take(job)) {  // false once stopping, with nothing left to answer
    job();
    job = nullptr;  // its captures go now, not under the queue's lock at the next take
  }
  std::lock_guard lock(mutex_);
  --running_;
  ended_.notify_all();
}

}  // namespace isapi
