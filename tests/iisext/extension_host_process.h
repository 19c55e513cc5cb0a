#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/platform/web/http_client.h"

// extension-host serving a library on a free loopback port, with this
// process's environment (LC_ALL among it) and its standard error kept in a
// file beside the library. Stopped by SIGTERM when it goes.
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
  std::string errors() const;  // its standard error so far
  int stop();                  // SIGTERM, waited for; the status as waitpid gives it

 private:
  bool answers() const;

  std::string error_file_;
  std::uint16_t port_;
  pid_t pid_ = -1;
};
