#include "tests/support/private_cups.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kScheduler = "/usr/sbin/cupsd";
constexpr const char* kBackend = "/usr/lib/cups/backend/tavrin-file";

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string read_file(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

bool accepting(const std::string& socket_path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  const bool up =
      fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return up;
}

// Everything under the test's folder, the system's programs and data read from
// where they are installed; nothing that the machine's cupsd also writes.
std::string files_config(const fs::path& folder) {
  const std::string f = folder.string();
  return "ServerRoot " + f + "/conf\n" + "StateDir " + f + "/state\n" + "CacheDir " + f +
         "/cache\n" + "RequestRoot " + f + "/spool\n" + "TempDir " + f + "/spool/tmp\n" +
         "AccessLog " + f + "/access_log\n" + "ErrorLog " + f + "/error_log\n" + "PageLog " + f +
         "/page_log\n" + "Printcap " + f + "/printcap\n" + "SystemGroup root\n";
}

// Anyone who reaches the socket may print and add queues: it lives in the
// test's folder. DirtyCleanInterval 0: the queues are on disk at once, ready
// for the restart.
std::string scheduler_config(const std::string& socket_path) {
  return "Listen " + socket_path + "\n" +
         "Browsing No\nLogLevel warn\nDirtyCleanInterval 0\nDefaultAuthType None\n"
         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
}

}  // namespace

PrivateCups::PrivateCups(const std::vector<std::string>& queues) {
  if (geteuid() != 0)
    throw std::runtime_error("PrivateCups runs cupsd from a folder of its own: needs root");
  if (!fs::exists(kBackend))
    throw std::runtime_error(std::string("no ") + kBackend + ": run scripts/start-cups");
  folder_ = make_temporary_folder("tavrin-cups");
  try {
    const fs::path folder(folder_);
    // The backend runs as lp: it passes through the folder to write the printouts.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"conf", "state", "cache", "spool/tmp"})
      fs::create_directories(folder / sub);
    fs::create_directory(printout_folder());
    fs::permissions(printout_folder(), fs::perms::all | fs::perms::sticky_bit);
    socket_ = folder_ + "/cups.sock";
    config_ = folder_ + "/conf/cupsd.conf";
    files_config_ = folder_ + "/conf/cups-files.conf";
    write_file(config_, scheduler_config(socket_));
    write_file(files_config_, files_config(folder));
    start();
    for (const std::string& queue : queues) add_queue(queue);
  } catch (...) {
    stop();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    throw;
  }
  if (const char* old = std::getenv("CUPS_SERVER")) {
    had_server_ = true;
    old_server_ = old;
  }
  setenv("CUPS_SERVER", socket_.c_str(), 1);
}

PrivateCups::~PrivateCups() {
  stop();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  if (had_server_)
    setenv("CUPS_SERVER", old_server_.c_str(), 1);
  else
    unsetenv("CUPS_SERVER");
}

void PrivateCups::start() {
  char* const argv[] = {const_cast<char*>(kScheduler),
                        const_cast<char*>("-c"),
                        config_.data(),
                        const_cast<char*>("-s"),
                        files_config_.data(),
                        const_cast<char*>("-f"),
                        nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kScheduler, nullptr, nullptr, argv, environ);
  if (spawned != 0)
    throw std::runtime_error(std::string("cannot start ") + kScheduler + ": " +
                             std::strerror(spawned));
  pid_ = pid;
  try {
    wait_until_ready(
        pid_, kScheduler, [this] { return accepting(socket_); },
        [this] { return ": " + read_file(folder_ + "/error_log"); });
  } catch (...) {
    stop();
    throw;
  }
}

void PrivateCups::stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  kill(pid_, SIGCONT);  // a paused scheduler takes its SIGTERM only once it runs
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

void PrivateCups::pause() { kill(pid_, SIGSTOP); }

void PrivateCups::resume() { kill(pid_, SIGCONT); }

bool PrivateCups::client_waiting() const {
  // "u_str LISTEN <waiting connections> <backlog> <path> ..."
  const ProcessResult listed = run_process({"ss", "-xlH", "src", socket_});
  std::istringstream fields(listed.output);
  std::string kind, state;
  int waiting = 0;
  fields >> kind >> state >> waiting;
  return waiting > 0;
}

void PrivateCups::add_queue(const std::string& name) const {
  const std::string printouts = printout_folder() + "/" + name;
  fs::create_directory(printouts);
  fs::permissions(printouts, fs::perms::all | fs::perms::sticky_bit);
  // abort-job: a failed job is not retried for ever.
  const ProcessResult added =
      run_process({"lpadmin", "-h", socket_, "-p", name, "-E", "-v", "tavrin-file:" + printouts,
                   "-m", "raw", "-o", "printer-error-policy=abort-job"});
  if (added.exit_code != 0) throw std::runtime_error("lpadmin -p " + name + ": " + added.output);
}
