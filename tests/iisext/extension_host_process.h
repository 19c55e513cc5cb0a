#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/platform/web/http_client.h"

// extension-host serving a library on a free loopback port, with this
// process's environment (LC_ALL among it) and its standard error, its log,
// kept in a file beside the library. Stopped by SIGTERM when it goes.
class ExtensionHostProcess {
 public:
  // Returns once the host answers "/"; throws std::runtime_error, with what it
  // wrote, when it ends or stays silent first.
  explicit ExtensionHostProcess(const std::string& library);
  ExtensionHostProcess(const ExtensionHostProcess&) = delete;
  ExtensionHostProcess& operator=(const ExtensionHostProcess&) = delete;
  ~ExtensionHostProcess();

  web_test::HttpReply send(std::string_view method, std::string_view target,
                           std::string_view body = "") const;
  std::string log() const;  // its standard error so far
  // What else reached its standard error besides the host's own log, whose
  // lines begin with the time: the extension's reports.
  std::string errors() const;
  int stop();  // SIGTERM, waited for; the status as waitpid gives it
  std::uint16_t port() const { return port_; }

 private:
  bool answers() const;

  std::string error_file_;
  std::uint16_t port_;
  pid_t pid_ = -1;
};
