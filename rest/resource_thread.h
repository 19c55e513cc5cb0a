#pragma once

#include <any>
#include <functional>
#include <thread>
#include <variant>

#include "platform/threads/work_queue.h"
#include "platform/web/request.h"
#include "platform/web/response.h"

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

  // Destroys `made` on the resource thread soon, for what work made there and
  // handed out: freed on another thread, a block takes the lock of the
  // allocator's arena that the resource thread is allocating from, and a
  // resource thread that finds it taken sleeps until it is given back.
  void free_there(std::any made);

 private:
  struct Job;
  // A caller's work, or what to free; frees go ahead of the work waiting.
  using Item = std::variant<Job*, std::any>;
  void serve();

  threads::WorkQueue<Item> queue_;
  std::thread thread_;  // last: starts once the members above exist
};

// Serves one request's resource method on the process's resource thread:
// refuses a request whose client has gone and a host without a data module,
// drops connections a restarted server left dead while the service sat idle,
// and after a failure drops what the failed request left pending in s_DM
// before the exception goes on, to the caller's thread. Response gets what the
// method made (also when it failed), as a copy made on the calling thread; the
// original is freed on the resource thread, which made it.
void serve_on_resource_thread(const web::Request& request, web::Response& response,
                              const std::function<void(web::Response& made)>& method);
