#include "tools/extension-host/request_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/error_page.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kTime = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4})";

// The line is the time, then `rest` (an ECMAScript expression).
testing::AssertionResult logged_as(const std::string& line, const std::string& rest) {
  if (std::regex_match(line, std::regex(kTime + rest))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "line: " << line << "\nexpected: <time>" << rest;
}

// A log written into a file of its own, read back once the log has ended.
class LogFile {
 public:
  LogFile() : file_(std::tmpfile()) {}
  ~LogFile() { std::fclose(file_); }
  int fd() const { return fileno(file_); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::string text(1 << 20, '\0');
    const ssize_t n = pread(fd(), text.data(), text.size(), 0);
    text.resize(n > 0 ? n : 0);
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
      out.push_back(text.substr(start, end - start));
    return out;
  }

 private:
  std::FILE* file_;
};

std::string logged(std::string_view method, std::string_view path, const web::WireAnswer& answer,
                   std::chrono::microseconds took = 1500us) {
  LogFile file;
  {
    RequestLog log(file.fd());
    log.request({"192.168.1.23", method, path, answer, took});
  }
  const std::vector<std::string> lines = file.lines();
  return lines.size() == 1 ? lines[0] : "lines: " + std::to_string(lines.size());
}

// What a client sends, and what a failure says, stays one line of plain words.
TEST(RequestLog, EachRequestIsOneLineWithTheClientsTextEscaped) {
  const std::string page = web::error_page("Key 'MASA_ID' not found \"x\"\nin\\body", "/Adisyon");
  const struct {
    std::string_view method, path;
    web::WireAnswer answer;
    std::string tail;  // after the time
  } cases[] = {
      {"GET", "/Masa", {200, {}, "[{}]"}, R"( 192\.168\.1\.23 GET /Masa 200 1\.5ms 4B)"},
      {"HEAD", "/", {200, {}, "<html></html>"}, R"( 192\.168\.1\.23 HEAD / 200 1\.5ms 0B)"},
      {"GET",
       "/a b\n2025-01-01 forged \"%",
       {200, {}, ""},
       R"( 192\.168\.1\.23 GET /a%20b%0A2025-01-01%20forged%20%22%25 200 1\.5ms 0B)"},
      {"PO ST", "", {200, {}, ""}, R"( 192\.168\.1\.23 PO%20ST - 200 1\.5ms 0B)"},
      {"POST",
       "/Adisyon",
       {500, {}, page},
       " 192\\.168\\.1\\.23 POST /Adisyon 500 1\\.5ms " + std::to_string(page.size()) +
           R"(B "Key 'MASA_ID' not found \\"x\\"\\x0Ain\\\\body")"},
      {"GET",
       "/Masa",
       {500, {}, "Maximum number of concurrent connections exceeded."},
       R"( 192\.168\.1\.23 GET /Masa 500 1\.5ms 50B "Maximum number of concurrent connections exceeded\.")"},
      {"POST", "/Adisyon", {500, {}, ""}, R"( 192\.168\.1\.23 POST /Adisyon 500 1\.5ms 0B "")"},
      {"POST",
       "/Adisyon",
       {413, {}, "<HTML></HTML>"},
       R"( 192\.168\.1\.23 POST /Adisyon 413 1\.5ms 13B)"},
  };
  for (const auto& c : cases) EXPECT_TRUE(logged_as(logged(c.method, c.path, c.answer), c.tail));
}

// Sixty-four threads at once: every line arrives, whole, none inside another.
TEST(RequestLog, LinesFromManyThreadsStayWhole) {
  constexpr int kThreads = 64, kEach = 50;
  LogFile file;
  {
    RequestLog log(file.fd());
    log.note("start");
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&log, t] {
        const std::string path = "/Masa/" + std::string(200, static_cast<char>('a' + t % 26));
        const web::WireAnswer answer{200, {}, "[]"};
        for (int i = 0; i < kEach; ++i) log.request({"::1", "GET", path, answer, 250us});
      });
    for (std::thread& t : threads) t.join();
    log.note("stop");
  }
  const std::vector<std::string> lines = file.lines();
  ASSERT_EQ(kThreads * kEach + 2u, lines.size());
  EXPECT_TRUE(logged_as(lines.front(), " start"));
  EXPECT_TRUE(logged_as(lines.back(), " stop"));
  for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    ASSERT_TRUE(logged_as(lines[i], R"( ::1 GET /Masa/(.)\1{199} 200 0\.2ms 2B)")) << "line " << i;
}

// A log nobody reads keeps no request waiting: past the queue's bound the
// lines are dropped and counted, and the count is logged once it drains.
// Had a request waited on the write, the sending loop would never end.
TEST(RequestLog, AStuckLogDropsAndCountsRatherThanHoldingRequests) {
  int pipe_ends[2];
  ASSERT_EQ(0, pipe(pipe_ends));
  constexpr std::size_t kSent = RequestLog::kMaxQueued * 4;
  const web::WireAnswer answer{200, {}, "[]"};
  std::string text;
  std::thread reader;
  {
    RequestLog log(pipe_ends[1]);
    const std::string path = "/" + std::string(999, 'x');  // the pipe is full after a few dozen
    for (std::size_t i = 0; i < kSent; ++i) log.request({"::1", "GET", path, answer, 1us});
    reader = std::thread([&] {
      char buffer[65536];
      for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    });
    std::this_thread::sleep_for(500ms);  // drained meanwhile
    log.request({"::1", "GET", "/after", answer, 1us});
  }
  close(pipe_ends[1]);
  reader.join();
  close(pipe_ends[0]);

  std::size_t written = 0, dropped = 0;
  bool after = false;
  const std::regex dropped_note(std::string(kTime) + R"( (\d+) request lines dropped: .*)");
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    std::smatch count;
    if (line.find(" /xxx") != std::string::npos)
      ++written;
    else if (std::regex_match(line, count, dropped_note))
      dropped += std::stoul(count[1]);
    else if (line.find(" GET /after 200 ") != std::string::npos)
      after = true;
    else
      ADD_FAILURE() << "unexpected line: " << line;
  }
  EXPECT_GT(dropped, 0u);
  EXPECT_EQ(kSent, written + dropped);
  EXPECT_TRUE(after);
}

}  // namespace
