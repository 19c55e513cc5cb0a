#include "tests/support/firebird_server.h"

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/unused_port.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kServer = "/usr/sbin/firebird";
constexpr const char* kSecurityDatabase = "/var/lib/firebird/3.0/system/security3.fdb";
constexpr const char* kMessages = "/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg";
constexpr const char* kUser = "firebird";

bool listening(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool up =
      fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return up;
}

const passwd& server_user() {
  const passwd* user = getpwnam(kUser);
  if (user == nullptr)
    throw std::runtime_error("no user firebird: is firebird3.0-server installed?");
  return *user;
}

void write_file(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

FirebirdServer::FirebirdServer() {
  if (geteuid() != 0)
    throw std::runtime_error("FirebirdServer runs the server as firebird: needs root");
  folder_ = make_temporary_folder("tavrin-fb");
  try {
    port_ = unused_port();
    const fs::path folder(folder_);
    // A security database of its own: a server opens it exclusively, so a shared one
    // would refuse logins to every server but the first.
    const std::string security = (folder / "security3.fdb").string();
    write_file(folder / "firebird.conf", "RemoteServicePort = " + std::to_string(port_) +
                                             "\nRemoteBindAddress = 127.0.0.1\n" +
                                             "SecurityDatabase = " + security + "\n");
    write_file(folder / "databases.conf", "security.db = " + security + "\n");
    fs::copy_file(kSecurityDatabase, folder / "security3.fdb");
    fs::create_symlink(kMessages, folder / "firebird.msg");
    fs::create_directory(folder / "lock");
    serve(folder_);
    start();
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    throw;
  }
}

FirebirdServer::~FirebirdServer() {
  stop();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void FirebirdServer::serve(const std::string& folder) {
  const passwd& user = server_user();
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (lchown(entry.path().c_str(), user.pw_uid, user.pw_gid) != 0)
      throw std::runtime_error("cannot hand " + entry.path().string() + " to firebird");
  if (chown(folder.c_str(), user.pw_uid, user.pw_gid) != 0)
    throw std::runtime_error("cannot hand " + folder + " to firebird");
}

void FirebirdServer::start() {
  const passwd& user = server_user();
  // Built before the fork: the child of a threaded process may not allocate.
  std::vector<std::string> env = {"FIREBIRD=" + folder_, "FIREBIRD_LOCK=" + folder_ + "/lock"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (!entry.starts_with("FIREBIRD=") && !entry.starts_with("FIREBIRD_LOCK="))
      env.emplace_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* const argv[] = {const_cast<char*>(kServer), nullptr};
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(user.pw_gid) != 0 || setuid(user.pw_uid) != 0)
      _exit(126);
    execve(kServer, argv, envp.data());
    _exit(127);
  }
  pid_ = pid;
  try {
    wait_until_ready(pid_, kServer, [this] { return listening(port_); });
  } catch (...) {
    stop();
    throw;
  }
}

void FirebirdServer::stop() {
  if (pid_ <= 0) return;
  // SIGKILL: asked to shut down with attachments open, the server sometimes never ends.
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

void FirebirdServer::pause() { kill(pid_, SIGSTOP); }

void FirebirdServer::resume() { kill(pid_, SIGCONT); }

bool FirebirdServer::request_waiting() const {
  // Lines of "sl local rem st tx_queue:rx_queue ...", addresses and queues in hex.
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  char port[8];
  std::snprintf(port, sizeof port, ":%04X", port_);
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues;
    fields >> slot >> local >> remote >> state >> queues;
    const bool established = state == "01";
    if (established && local.ends_with(port) && queues.substr(queues.find(':') + 1) != "00000000")
      return true;
  }
  return false;
}

std::string FirebirdServer::connection_string(const std::string& path) const {
  return "localhost/" + std::to_string(port_) + ":" + path;
}
