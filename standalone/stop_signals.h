#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

// Ends the program on SIGTERM or SIGINT the way closing the window does: the
// window's loop is asked to close every window, and main then stops the
// server (the requests in flight are answered) and detaches the databases.
// Made first thing in main, before any other thread: it blocks both signals
// for the whole process, so every thread inherits the mask (the database
// client's threads too, and the client's own handlers for them never run),
// and takes them on a thread of its own. Main's thread only.
class StopSignals {
 public:
  StopSignals();   // REQUIRES: no other thread yet
  ~StopSignals();  // ends the waiting thread; the signals stay blocked
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // A signal came; the window must not be shown, or no longer be.
  bool requested() const { return requested_; }

 private:
  void wait();

  sigset_t signals_;
  std::atomic<bool> requested_ = false;
  std::atomic<bool> ending_ = false;
  std::thread waiter_;  // last: starts once the rest is set
};
