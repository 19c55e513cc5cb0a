#include "platform/isapi/worker_pool.h"

namespace isapi {

WorkerPool::WorkerPool(std::size_t size) : size_(size) {}

WorkerPool::~WorkerPool() { stop(std::chrono::steady_clock::duration::max()); }

bool WorkerPool::submit(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return false;
  jobs_.push_back(std::move(job));
  // No threads until there is work: a library loaded and never used costs nothing.
  while (threads_.size() < size_) {
    threads_.emplace_back(&WorkerPool::work, this);
    ++running_;
  }
  wake_.notify_one();
  return true;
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
    if (ended) t.join(); else t.detach();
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
