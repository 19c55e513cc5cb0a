#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The one thread on which the resource methods run, one at a time, in the
// order they came. s_DM, o and a are single instances for the whole process;
// keeping every piece of work on them on one thread also keeps that work on
// warm caches, where a lock would move it from request thread to request
// thread, and a busy service hands each request on without a wake-up.
class ResourceThread {
 public:
  ResourceThread();
  ~ResourceThread();  // the work already queued runs first
  ResourceThread(const ResourceThread&) = delete;
  ResourceThread& operator=(const ResourceThread&) = delete;

  // Runs work on the resource thread and returns when it has ended; an
  // exception that leaves work leaves run too, on the caller's thread.
  void run(const std::function<void()>& work);

 private:
  struct Job;
  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job came, or stopping
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};
