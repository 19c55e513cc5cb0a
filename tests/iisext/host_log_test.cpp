// extension-host's log on standard error, read back from a real host on a
// loopback port: its start line, a line per request, the stop line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/iisext/extension_folder.h"
#include "tests/iisext/extension_host_process.h"
#include "tests/support/regional_run.h"

namespace {

using testing::HasSubstr;

constexpr const char* kTime = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4} )";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The log's line for the one request matching `request` ("GET /Masa 200 ").
std::string line_for(const std::string& log, const std::string& request) {
  std::string found;
  for (const std::string& line : lines_of(log))
    if (line.find(" " + request) != std::string::npos) found += line;
  return found;
}

TEST(HostLog, StartsWithWhatTheHostServesAndEndsWithStop) {
  const RegionalRun& run = regional_run();
  ExtensionFolder folder;
  ExtensionHostProcess host(folder.library());
  host.send("GET", "/");
  host.stop();
  const std::vector<std::string> lines = lines_of(host.log());
  ASSERT_GE(lines.size(), 3u) << host.log();
  const std::string& start = lines.front();
  EXPECT_TRUE(std::regex_search(start, std::regex(std::string("^") + kTime + "start: "))) << start;
  for (const std::string& part :
       {std::string("extension-host 1."), "library " + folder.library() + " (extension 2.0)",
        "port " + std::to_string(host.port()),
        "main database \"" + folder.database().main_path() + "\"",
        "settings database \"" + folder.database().settings_path() + "\"",
        "regional settings LC_ALL=" + std::string(run.lc_all) + ": decimal '"})
    EXPECT_THAT(start, HasSubstr(part));
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex(std::string(kTime) + "stop")))
      << lines.back();
  EXPECT_EQ("", host.errors());
}

// Each answer, refusals and failures among them: client, method, path,
// status, milliseconds, body bytes, and for a 500 the error's message.
TEST(HostLog, EveryAnswerHasItsLine) {
  ExtensionFolder folder;
  ExtensionHostProcess host(folder.library());
  const web_test::HttpReply masa = host.send("GET", "/Masa");
  const web_test::HttpReply failed = host.send("POST", "/Adisyon", "not an object");
  const web_test::HttpReply too_large =
      host.send("POST", "/Adisyon", std::string((1 << 20) + 1, 'x'));
  const web_test::HttpReply odd_path = host.send("GET", "/Masa%0A2025-01-01%20forged");
  ASSERT_EQ(500, failed.status);
  ASSERT_EQ(413, too_large.status);
  host.stop();  // the log writes what it holds before the host ends
  const std::string log = host.log();
  const struct {
    std::string request, rest;
  } cases[] = {
      {"GET /Masa 200 ",
       R"(127\.0\.0\.1 GET /Masa 200 \d+\.\dms )" + std::to_string(masa.body.size()) + "B"},
      {"POST /Adisyon 500 ",
       R"(127\.0\.0\.1 POST /Adisyon 500 \d+\.\dms )" + std::to_string(failed.body.size()) +
           R"(B "The request body is not a JSON object; key 'GARSON' cannot be read")"},
      {"POST /Adisyon 413 ", R"(127\.0\.0\.1 POST /Adisyon 413 \d+\.\dms )" +
                                 std::to_string(too_large.body.size()) + "B"},
      {"GET /Masa%0A", R"(127\.0\.0\.1 GET /Masa%0A2025-01-01%20forged 200 \d+\.\dms 0B)"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(std::regex_match(line_for(log, c.request), std::regex(kTime + c.rest)))
        << c.request << " in:\n"
        << log;
}

}  // namespace
