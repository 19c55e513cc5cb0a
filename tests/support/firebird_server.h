#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

// A Firebird server of this test's own: the Debian server binary run as user
// firebird with a configuration folder of its own (FIREBIRD) that names a free
// loopback port, its own lock folder and a copy of the system's security
// database, so that it meets neither a system server nor another test's.
// Needs root. Stopped and its folder removed when this object goes.
class FirebirdServer {
 public:
  FirebirdServer();  // started; throws std::runtime_error when it cannot be
  FirebirdServer(const FirebirdServer&) = delete;
  FirebirdServer& operator=(const FirebirdServer&) = delete;
  ~FirebirdServer();

  void start();  // REQUIRES: stopped; returns once it listens
  void stop();   // killed: it goes as a crashed server or a pulled cable does
  bool running() const { return pid_ > 0; }
  // Frozen (SIGSTOP) as a stalled machine is: what clients send meanwhile
  // waits unanswered until resume(). REQUIRES: running.
  void pause();
  void resume();
  // A client's request lies unread on one of the server's connections.
  bool request_waiting() const;

  // Lets the server read and write every file of `folder` (the folder too).
  static void serve(const std::string& folder);
  // "localhost/port:path", the way a client names a database on this server.
  std::string connection_string(const std::string& path) const;
  std::uint16_t port() const { return port_; }

 private:
  std::string folder_;
  std::uint16_t port_ = 0;
  pid_t pid_ = -1;
};
