// The program itself, as a restaurant runs it: s_TavrinREST copied into a
// folder with a database.txt beside it, on a display of the test's own, under
// the regional settings the test runs under (CTest runs it under Turkish and
// US English settings), driven by clicks and typing as a person would.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/web/http_client.h"
#include "tests/support/firebird_server.h"
#include "tests/support/private_display.h"
#include "tests/support/process.h"
#include "tests/support/test_database.h"
#include "tests/support/unused_port.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view kCaption = "TavrinPOS Mobil REST Server API V2";
constexpr std::string_view kMessageBoxTitle = "s_TavrinREST";
// Middles of the port box and of Start, in the window's client area.
constexpr const char* kPortBox[] = {"84", "137"};
constexpr const char* kStart[] = {"112", "40"};

// Polls `done` every 50 ms for up to `limit`.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(50ms))
    if (done()) return true;
  return done();
}

bool answers(std::uint16_t port) {
  try {
    return web_test::send_request(port, "GET", "/").status == 200;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// The program started in its folder, its output kept in program.log there.
class Program {
 public:
  Program(const std::string& path, const std::string& display) : display_(display) {
    log_ = fs::path(path).parent_path() / "program.log";
    std::vector<std::string> env = {"DISPLAY=" + display};
    for (char** e = environ; *e != nullptr; ++e)
      if (!std::string_view(*e).starts_with("DISPLAY=")) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // Started as from a desktop: stop signals at their defaults, none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stop_signals, none;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &stop_signals);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " + path);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (running()) kill(pid_, SIGKILL);
    while (!status_ && waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }

  pid_t pid() const { return pid_; }

  std::string log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The id and title of the first of its windows to show, the main window or
  // the message box; throws when the program ends first, or nothing shows.
  std::pair<std::string, std::string> first_window() {
    std::pair<std::string, std::string> shown;
    eventually([&] {
      if (!running()) return true;
      for (const std::string& id :
           lines(xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid_)}))) {
        const std::string title = xdotool({"getwindowname", id});
        if (title == kCaption || title == kMessageBoxTitle) shown = {id, title};
      }
      return !shown.first.empty();
    });
    if (!running()) throw std::runtime_error("the program ended at start: " + log());
    if (shown.first.empty()) throw std::runtime_error("no window came up: " + log());
    return shown;
  }

  std::string main_window() {
    const auto [id, title] = first_window();
    if (title != kCaption) throw std::runtime_error("a message box came up instead of the window");
    return id;
  }

  // Types the port into the port box and presses Start, as a person would.
  void start_on(std::uint16_t port) {
    const std::string window = main_window();
    xdotool({"mousemove", "--window", window, kPortBox[0], kPortBox[1], "click", "1", "key", "End",
             "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "type",
             std::to_string(port)});
    xdotool({"mousemove", "--window", window, kStart[0], kStart[1], "click", "1"});
    if (!eventually([port] { return answers(port); }))
      throw std::runtime_error("Start did not start the server: " + log());
  }

  // The exit status once it has ended, or nothing after `limit`.
  std::optional<int> ended(std::chrono::milliseconds limit) {
    eventually([this] { return !running(); }, limit);
    return status_;
  }

  bool running() {
    int status = 0;
    if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !status_;
  }

  // How many of its threads take SIGTERM or SIGINT: those that do not block them.
  int threads_taking_stop_signals() const {
    constexpr std::uint64_t kStopBits =
        (std::uint64_t{1} << (SIGTERM - 1)) | (std::uint64_t{1} << (SIGINT - 1));
    int taking = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
      std::ifstream status(task.path() / "status");
      for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk:") &&
            (std::stoull(line.substr(7), nullptr, 16) & kStopBits) != kStopBits)
          ++taking;
    }
    return taking;
  }

 private:
  // What xdotool printed, without its last line break.
  std::string xdotool(std::vector<std::string> args) const {
    args.insert(args.begin(), {"env", "DISPLAY=" + display_, "xdotool"});
    std::string output = run_process(args).output;
    if (output.ends_with('\n')) output.pop_back();
    return output;
  }

  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
    return out;
  }

  std::string display_;
  fs::path log_;
  pid_t pid_ = -1;
  std::optional<int> status_;  // once it has ended
};

// Ended by itself, soon, with status 0.
void expect_clean_end(Program& program) {
  const std::optional<int> status = program.ended(30s);
  ASSERT_TRUE(status.has_value()) << "still running after the signal: " << program.log();
  EXPECT_TRUE(WIFEXITED(*status)) << "status " << *status << ": " << program.log();
  EXPECT_EQ(0, WEXITSTATUS(*status)) << program.log();
}

// A demo restaurant's databases as embedded files, another pair behind a
// database server of the test's own, and the program in the first folder.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() : program_(files_.folder() + "/s_TavrinREST") {
    fs::copy_file(TAVRIN_PROGRAM, program_);
    FirebirdServer::serve(served_.folder());
  }

  void write_database_list(bool through_server) const {
    std::ofstream list(files_.folder() + "/database.txt");
    if (through_server)
      list << server_.connection_string(served_.main_path()) << "\n"
           << server_.connection_string(served_.settings_path()) << "\n";
    else
      list << files_.main_path() << "\n" << files_.settings_path() << "\n";
  }

  TestDatabase files_{TestDatabase::Contents::demo};
  TestDatabase served_{TestDatabase::Contents::demo};
  FirebirdServer server_;
  PrivateDisplay display_;
  std::string program_;
};

// The window shows without the connection message, Start serves the dining
// tables, and either stop signal ends the program as closing its window
// does: no new caller is taken, the request in flight is answered (held at a
// frozen database server until then), and the program ends with status 0.
TEST_F(ProgramTest, ShowsTheWindowServesOnStartAndEndsCleanlyOnEitherStopSignal) {
  const struct {
    const char* what;
    bool through_server;
    int signal;
  } cases[] = {
      {"embedded files, SIGTERM", false, SIGTERM},
      {"embedded files, SIGINT", false, SIGINT},
      {"a database server, SIGTERM with a request in flight", true, SIGTERM},
      {"a database server, SIGINT with a request in flight", true, SIGINT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_database_list(c.through_server);
    Program program(program_, display_.name());
    const std::uint16_t port = unused_port();
    ASSERT_NO_THROW(program.start_on(port));
    const web_test::HttpReply masa = web_test::send_request(port, "GET", "/Masa");
    EXPECT_EQ(200, masa.status);
    EXPECT_THAT(masa.body, testing::StartsWith(R"([{"MASA_ID":"1","MASA_ADI":"Salon 1")"));
    // The database client installs handlers of its own; only our waiting thread may take them.
    EXPECT_EQ(1, program.threads_taking_stop_signals());

    web_test::HttpReply in_flight;
    std::jthread client;
    if (c.through_server) {
      server_.pause();
      client = std::jthread([&] {
        try {
          in_flight = web_test::send_request(port, "GET", "/Masa");
        } catch (const std::runtime_error& e) {
          in_flight.body = e.what();
        }
      });
      // Not ASSERT: the server must be resumed below whatever happens.
      EXPECT_TRUE(eventually([this] { return server_.request_waiting(); }));
    }
    kill(program.pid(), c.signal);
    if (c.through_server) {
      std::this_thread::sleep_for(200ms);  // the program would have ended by now
      EXPECT_TRUE(program.running());
      EXPECT_THROW(web_test::send_request(port, "GET", "/"), std::runtime_error);
      server_.resume();
      client.join();
      EXPECT_EQ(200, in_flight.status);
      EXPECT_THAT(in_flight.body, testing::StartsWith(R"([{"MASA_ID":"1")"));
    }
    expect_clean_end(program);
  }
}

// When connecting fails at start (here there is no database.txt), the message
// waits for OK; a stop signal still ends the program cleanly.
// The box keeps to its one sentence; standard error has the cause.
TEST_F(ProgramTest, EndsOnAStopSignalWhileTheConnectionMessageWaitsForOk) {
  fs::remove(files_.folder() + "/database.txt");
  Program program(program_, display_.name());
  ASSERT_EQ(kMessageBoxTitle, program.first_window().second);
  kill(program.pid(), SIGTERM);
  expect_clean_end(program);
  EXPECT_THAT(program.log(),
              testing::HasSubstr(program_ +
                                 ": database bağlantılarını kontrol ediniz (Cannot open "
                                 "file \"" +
                                 files_.folder() + "/database.txt\""));
}

TEST_F(ProgramTest, AFailedConnectionsCauseGoesToStandardError) {
  std::ofstream(files_.folder() + "/database.txt") << files_.folder() + "/yok.fdb\n"
                                                   << files_.settings_path() << "\n";
  Program program(program_, display_.name());
  ASSERT_EQ(kMessageBoxTitle, program.first_window().second);
  kill(program.pid(), SIGTERM);
  expect_clean_end(program);
  EXPECT_THAT(program.log(),
              testing::ContainsRegex(": database bağlantılarını kontrol ediniz \\(.*" +
                                     files_.folder() + "/yok\\.fdb"));
}

}  // namespace
