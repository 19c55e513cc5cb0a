#include "rest/resource_thread.h"

#include <exception>

struct ResourceThread::Job {
  explicit Job(const std::function<void()>& w) : work(w) {}

  const std::function<void()>& work;
  std::exception_ptr failure;
  bool ended = false;
  std::condition_variable ended_signal;
};

ResourceThread::ResourceThread() : thread_(&ResourceThread::serve, this) {}

ResourceThread::~ResourceThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ResourceThread::run(const std::function<void()>& work) {
  Job job(work);
  std::unique_lock lock(mutex_);
  queue_.push_back(&job);
  wake_.notify_one();
  job.ended_signal.wait(lock, [&job] { return job.ended; });
  lock.unlock();
  if (job.failure) std::rethrow_exception(job.failure);
}

void ResourceThread::free_there(std::any made) {
  {
    std::lock_guard lock(mutex_);
    to_free_.push_back(std::move(made));
  }
  wake_.notify_one();
}

void ResourceThread::serve() {
  std::vector<std::any> freeing;  // its storage and to_free_'s take turns
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty() || !to_free_.empty(); });
    if (!to_free_.empty()) {
      freeing.swap(to_free_);
      lock.unlock();
      freeing.clear();
      lock.lock();
      continue;
    }
    if (queue_.empty()) return;  // stopping, and nothing left to run
    Job* job = queue_.front();
    queue_.pop_front();
    lock.unlock();
    try {
      job->work();
    } catch (...) {
      job->failure = std::current_exception();
    }
    lock.lock();
    // Under the lock: the caller cannot see the end, and free job, before
    // the signal has gone out.
    job->ended = true;
    job->ended_signal.notify_one();
  }
}
