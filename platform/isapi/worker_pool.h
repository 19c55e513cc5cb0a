#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/work_queue.h"

namespace isapi {

// The extension's worker threads: a fixed number, started with the first job,
// each taking queued jobs in turn. Any thread may submit; one thread stops.
class WorkerPool {
 public:
  // Starts one worker running body; throws (std::system_error) when the
  // system gives no thread.
  using StartThread = std::function<std::thread(std::function<void()> body)>;

  enum class Submitted {
    queued,   // a worker runs it
    full,     // max_waiting jobs wait already; not run
    stopped,  // stopping; not run
  };

  // size workers; at most max_waiting jobs wait for one.
  WorkerPool(std::size_t size, std::size_t max_waiting,
             StartThread start_thread = start_std_thread);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();  // stops, waiting as long as it takes

  // Queues job, or says why not. Throws, queuing nothing, when no worker runs
  // and none could be started: a job queued then would wait for a worker that
  // never comes.
  Submitted submit(std::function<void()> job);
  // Runs the jobs already queued, then ends the workers, waiting at most
  // timeout; workers still busy then are left to finish on their own. True
  // when every worker ended in time.
  bool stop(std::chrono::steady_clock::duration timeout);

  static std::thread start_std_thread(std::function<void()> body);  // a plain std::thread

 private:
  void start_missing_workers();
  void work();  // a worker's life: the queued jobs until the queue closes

  const std::size_t size_;
  const std::size_t max_waiting_;
  const StartThread start_thread_;
  using Jobs = threads::WorkQueue<std::function<void()>>;

  Jobs jobs_;
  std::mutex mutex_;               // the threads and their count
  std::condition_variable ended_;  // a worker ended
  std::vector<std::thread> threads_;
  std::size_t running_ = 0;
  bool stopping_ = false;
};

}  // namespace isapi
