#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace web {

// Shuts the socket of every connection whose request has not fully arrived
// by the deadline, counted from the connection's start. A client that sends a
// byte now and then keeps an idle timeout at bay; this it cannot. Runs a
// thread of its own; any thread may call it.
class RequestDeadline {
 public:
  struct Watched;  // one connection's socket and due time

  explicit RequestDeadline(std::chrono::steady_clock::duration deadline);
  RequestDeadline(const RequestDeadline&) = delete;
  RequestDeadline& operator=(const RequestDeadline&) = delete;
  ~RequestDeadline();  // REQUIRES: every watched connection forgotten

  Watched* watch(int socket);              // a connection began
  void arrived(Watched* watched);          // its request is in: never cut now
  void forget(Watched* watched) noexcept;  // its connection ends, before its socket is closed

 private:
  void cut_late_ones();
  void unwatch(Watched* watched);  // under the lock

  const std::chrono::steady_clock::duration deadline_;
  std::mutex mutex_;
  std::condition_variable changed_;  // watching began, or stopping
  std::vector<Watched*> waiting_;    // not arrived, not cut; oldest first
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the members above exist
};

}  // namespace web
