#include "rest/resource_thread.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>

#include "datamodule/u_s_DM.h"
#include "platform/db/messages.h"
#include "rest/json_steps.h"
#include "rest/messages.h"

struct ResourceThread::Job {
  explicit Job(const std::function<void()>& w) : work(w) {}

  const std::function<void()>& work;
  std::exception_ptr failure;
  std::mutex mutex;
  bool ended = false;
  std::condition_variable ended_signal;
};

ResourceThread::ResourceThread() : thread_(&ResourceThread::serve, this) {}

ResourceThread::~ResourceThread() {
  queue_.close();
  thread_.join();
}

void ResourceThread::run(const std::function<void()>& work) {
  Job job(work);
  queue_.put(&job);
  std::unique_lock lock(job.mutex);
  job.ended_signal.wait(lock, [&job] { return job.ended; });
  lock.unlock();
  if (job.failure) std::rethrow_exception(job.failure);
}

void ResourceThread::free_there(std::any made) { queue_.put_first(std::move(made)); }

void ResourceThread::serve() {
  Item item;
  while (queue_.take(item)) {  // false once stopping, with nothing left to run
    if (std::any* made = std::get_if<std::any>(&item)) {
      made->reset();
      continue;
    }
    Job* job = std::get<Job*>(item);
    try {
      job->work();
    } catch (...) {
      job->failure = std::current_exception();
    }
    // Under the lock: the caller cannot see the end, and free job, before
    // the signal has gone out.
    std::lock_guard lock(job->mutex);
    job->ended = true;
    job->ended_signal.notify_one();
  }
}

namespace {

// s_DM, o and a are one for the whole process while the requests come in on
// many threads: every resource method runs on this one, one at a time.
ResourceThread& resource_thread() {
  static ResourceThread thread;
  return thread;
}

// When the last resource method ended; only the resource thread reads and writes it.
std::chrono::steady_clock::time_point last_request_end;

void drop_connections_lost_while_idle() {
  s_DM->IBDatabase1.drop_if_lost_after_idle(last_request_end);
  s_DM->IBDatabase2.drop_if_lost_after_idle(last_request_end);
}

void run_there(const web::Request& request, web::Response& response,
               const std::function<void(web::Response&)>& method) {
  resource_thread().run([&] {
    struct Release {
      ~Release() {
        release_shared_json();
        last_request_end = std::chrono::steady_clock::now();
      }
    } release;
    // Its client reset the connection while it waited: no one reads the answer,
    // and a write done now would be done again by the phone's retry.
    if (request.client_gone()) throw RestError(std::string(kClientGone));
    // A host whose data module could not be created still answers, with an error.
    if (!s_DM) throw RestError(std::string(kNoDataModule));
    drop_connections_lost_while_idle();
    try {
      method(response);
    } catch (...) {
      // A failed request's half-made change must never be posted by a later one, and a
      // statement prepared before the tables changed must not fail the next one too.
      if (s_DM) s_DM->recover_from_failure(db::connection_lost(std::current_exception()));
      throw;
    }
  });
}

}  // namespace

void serve_on_resource_thread(const web::Request& request, web::Response& response,
                              const std::function<void(web::Response& made)>& method) {
  // Filled on the resource thread, which made its text: the host gets a copy
  // made on this thread, and the original is freed where it was made.
  web::Response made = response;
  try {
    run_there(request, made, method);
  } catch (...) {
    response = made;  // what it set before it failed goes out with the error
    throw;
  }
  response = made;
  resource_thread().free_there(std::move(made));
}
