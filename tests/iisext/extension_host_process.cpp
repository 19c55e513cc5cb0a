#include "tests/iisext/extension_host_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"
#include "tests/support/unused_port.h"

extern char** environ;

ExtensionHostProcess::ExtensionHostProcess(const std::string& library)
    : error_file_(std::filesystem::path(library).replace_filename("extension-host.err").string()),
      port_(unused_port()) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error_file_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string port = std::to_string(port_);
  const char* argv[] = {TAVRIN_EXTENSION_HOST, port.c_str(), library.c_str(), nullptr};
  const int spawned =
      posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start extension-host: ") + std::strerror(spawned));
  }
  // It listens once the extension has been loaded and has tried its databases.
  try {
    wait_until_ready(
        pid_, "extension-host", [this] { return answers(); }, [this] { return ": " + log(); });
  } catch (...) {
    stop();
    throw;
  }
}

ExtensionHostProcess::~ExtensionHostProcess() { stop(); }

web_test::HttpReply ExtensionHostProcess::send(std::string_view method, std::string_view target,
                                               std::string_view body) const {
  return web_test::send_request(port_, method, target, body);
}

std::string ExtensionHostProcess::log() const {
  std::ostringstream text;
  text << std::ifstream(error_file_).rdbuf();
  return text.str();
}

std::string ExtensionHostProcess::errors() const {
  static const std::regex logged(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4} .*)");
  std::istringstream all(log());
  std::string others;
  for (std::string line; std::getline(all, line);)
    if (!std::regex_match(line, logged)) others += line + "\n";
  return others;
}

int ExtensionHostProcess::stop() {
  int status = 0;
  if (pid_ > 0 && kill(pid_, SIGTERM) == 0)
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  pid_ = -1;
  return status;
}

bool ExtensionHostProcess::answers() const {
  try {
    send("GET", "/");
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}
