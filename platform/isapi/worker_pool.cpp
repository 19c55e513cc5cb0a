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
  if (jobs_.size() >= max_waiting_) return Submitted::full;
  jobs_.push_back(std::move(job));
  wake_.notify_one();
  return Submitted::queued;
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
  wake_.notify_all();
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
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // stopping, and nothing left to answer
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
  --running_;
  ended_.notify_all();
}

}  // namespace isapi
