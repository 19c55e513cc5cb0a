#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A CUPS scheduler of this test's own: cupsd in the foreground with its
// configuration, state, cache, spool and listening socket in a temporary
// folder, so a test may stop it while the print tests beside it keep the
// machine's cupsd. Its queues are raw, on the tests' tavrin-file backend
// (scripts/start-cups installs it), and write under printout_folder().
// Points this process's libcups at it through CUPS_SERVER: make it before any
// CUPS call of the process, as libcups reads the variable once per thread.
// Needs root. Stopped, its folder removed and CUPS_SERVER put back when it goes.
class PrivateCups {
 public:
  // Started with these queues; throws std::runtime_error when it cannot be.
  explicit PrivateCups(const std::vector<std::string>& queues);
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;
  ~PrivateCups();

  void start();  // REQUIRES: stopped; same socket, same queues; returns once it accepts
  void stop();   // SIGTERM, waited for: it goes as a shut down print server does
  bool running() const { return pid_ > 0; }
  // Frozen (SIGSTOP): a client's connection waits unaccepted and its print
  // call with it, until resume(). REQUIRES: running.
  void pause();
  void resume();
  // A client's connection waits on the socket for the scheduler to take it.
  bool client_waiting() const;

  const std::string& socket() const { return socket_; }  // what CUPS_SERVER names
  // A queue's jobs land in <this>/<queue>/<job id>.pdf.
  std::string printout_folder() const { return folder_ + "/printouts"; }

 private:
  void add_queue(const std::string& name) const;

  std::string folder_;
  std::string socket_;
  std::string config_;
  std::string files_config_;
  bool had_server_ = false;  // CUPS_SERVER as it was before
  std::string old_server_;
  pid_t pid_ = -1;
};
