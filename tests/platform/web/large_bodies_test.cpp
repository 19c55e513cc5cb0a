#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using namespace std::chrono_literals;
using web::HttpServer;

std::string chunked(std::size_t size) {
  std::string raw = "POST /Echo HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string chunk(0x4000, 'c');
  for (std::size_t sent = 0; sent < size; sent += chunk.size()) raw += "4000\r\n" + chunk + "\r\n";
  return raw + "0\r\n\r\n";
}

using LargeBodiesTest = CarriedServingTest;

std::string post(std::string_view path, std::string_view body) {
  return "POST " + std::string(path) +
         " HTTP/1.1\r\nHost: test\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body);
}

HttpReply talk_whole(std::uint16_t port, const std::string& raw, bool& closed) {
  Connection client(port);
  client.write_all(raw);
  const HttpReply reply = parse_reply(client.read_all());
  closed = client.closed_by_server();
  return reply;
}

// Clients each holding half of a body at the limit take all the budget: a
// further large body is refused, and nothing runs for it; ordinary ones are
// served all along, and once the holders go large ones are too.
TEST_P(LargeBodiesTest, BodiesPastWhatTheBudgetHoldsAreRefusedAndSmallOnesServed) {
  const std::string full(HttpServer::kMaxBody, 'b');
  std::vector<std::unique_ptr<Connection>> holders(HttpServer::kBodiesInFlight / full.size());
  // A holder that lost the race for the budget to a probe below is refused: it comes again.
  const auto hold = [&] {
    for (auto& holder : holders) {
      if (holder && !holder->ended_by_server()) continue;
      holder = std::make_unique<Connection>(port_);
      holder->write_all(post("/Wait", full).substr(0, full.size() / 2));
    }
  };
  bool closed = false;
  HttpReply large;
  const auto until = std::chrono::steady_clock::now() + 5s;
  do {
    hold();
    std::this_thread::sleep_for(20ms);  // the server reads their headers meanwhile
  } while ((large = talk_whole(port_, post("/Echo", full), closed)).status != 503 &&
           std::chrono::steady_clock::now() < until);
  EXPECT_EQ(503, large.status) << "a body at the limit beyond the budget";
  EXPECT_EQ("<HTML><BODY><B>503 Service Unavailable</B></BODY></HTML>", large.body.substr(0, 100));
  EXPECT_TRUE(closed);

  const struct {
    const char* name;
    std::string raw;
    int status;
  } cases[] = {
      {"a chunked body growing past the budget", chunked(2 * HttpServer::kBodyOutsideBudget), 503},
      {"a waiter's body", post("/Echo", "{\"MASA_ID\":\"1\"}"), 200},
      {"a body as large as goes without the budget",
       post("/Echo", std::string(HttpServer::kBodyOutsideBudget, 's')), 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status, talk_whole(port_, c.raw, closed).status) << c.name;  // 200: echoed, so run
    EXPECT_TRUE(closed) << c.name;
  }

  holders.clear();
  HttpReply reply;
  const auto later = std::chrono::steady_clock::now() + 5s;  // the server sees them go
  while ((reply = send_request(port_, "POST", "/Echo", full)).status != 200 &&
         std::chrono::steady_clock::now() < later)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(200, reply.status);
  EXPECT_TRUE(reply.body == "POST\n3\n/Echo\n" + full) << "the body came back changed";
}

INSTANTIATE_TEST_SUITE_P(BothHosts, LargeBodiesTest,
                         testing::Values(Carrying::thread_per_connection, Carrying::polling),
                         carrying_name);

}  // namespace
}  // namespace web_test
