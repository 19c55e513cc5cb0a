#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using namespace std::chrono_literals;

class HostileRequestTest : public ServingTest {
 protected:
  // The server must still answer a plain request.
  void expect_serving(std::string_view after) {
    const HttpReply reply = send("POST", "/Echo", "ok");
    EXPECT_EQ(200, reply.status) << "after " << after;
    EXPECT_EQ("POST\n3\n/Echo\nok", reply.body) << "after " << after;
  }
};

std::string many_headers(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "X-H" + std::to_string(i) + ": v\r\n";
  return text;
}

// Each request is sent whole; the server answers with the status given, or
// (status 0) closes without an answer. Either way it must not fall over.
TEST_F(HostileRequestTest, AnswersOrClosesAndKeepsServing) {
  const std::string post = "POST /Echo HTTP/1.1\r\nHost: test\r\n";
  const struct {
    std::string_view name;
    std::string raw;
    std::vector<int> statuses;  // any of these
  } cases[] = {
      {"body over the limit",
       post + "Content-Length: 2000000\r\n\r\n" + std::string(2000000, 'x'),
       {413}},
      {"header of 1 MB", post + "X-Big: " + std::string(1 << 20, 'a') + "\r\n\r\n", {431, 0}},
      {"10 000 headers", post + many_headers(10000) + "\r\n", {431, 0}},
      {"invalid UTF-8 body", post + "Content-Length: 6\r\n\r\n\xff\xfe\xc3(\x80\xed", {200}},
      {"NUL bytes in the path",
       std::string("GET /Ec\0ho HTTP/1.1\r\nHost: test\r\n\r\n", 36),
       {400, 404, 200, 0}},
      {"encoded NUL in the path", "GET /Echo%00/x HTTP/1.1\r\nHost: test\r\n\r\n", {200, 400}},
      {"Content-Length past 64 bits",
       post + "Content-Length: 99999999999999999999999\r\n\r\nx",
       {400, 413, 0}},
      {"Content-Length of 2^64 - 1",
       post + "Content-Length: 18446744073709551615\r\n\r\nx",
       {400, 413, 0}},
      {"negative Content-Length", post + "Content-Length: -1\r\n\r\nx", {400, 413, 0}},
      {"chunk size past 64 bits",
       post + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\nx\r\n0\r\n\r\n",
       {400, 413, 0}},
  };
  for (const auto& c : cases) {
    Connection connection(port_);
    connection.write_all(c.raw);
    const std::string raw = connection.read_all();
    EXPECT_TRUE(connection.closed_by_server()) << c.name;
    const int status = parse_reply(raw).status;
    EXPECT_NE(c.statuses.end(), std::find(c.statuses.begin(), c.statuses.end(), status))
        << c.name << ": status " << status << "\n"
        << raw.substr(0, 200);
    expect_serving(c.name);
  }
}

// Clients that stall, trickle or vanish must not keep a plain request waiting.
TEST_F(HostileRequestTest, SlowAndUnfinishedClientsDoNotHoldOthersUp) {
  const std::string slow = "POST /Echo HTTP/1.1\r\nHost: test\r\nContent-Length: 3\r\n\r\nabc";
  std::vector<std::thread> trickling;
  std::vector<HttpReply> replies(4);
  for (HttpReply& reply : replies) {
    trickling.emplace_back([&, this] {
      Connection connection(port_);
      for (char byte : slow) {  // a byte at a time, 60 bytes in all
        if (!connection.write_all(std::string_view(&byte, 1))) return;
        std::this_thread::sleep_for(20ms);
      }
      reply = parse_reply(connection.read_all());
    });
  }
  {
    Connection unfinished(port_);  // declares a body that never comes
    unfinished.write_all("POST /Echo HTTP/1.1\r\nHost: test\r\nContent-Length: 100\r\n\r\nabc");
    Connection headers_only(port_);
    headers_only.write_all("GET /Echo HTTP/1.1\r\nHost: te");
    expect_serving("the unfinished requests began");
  }  // both clients close without finishing
  expect_serving("the unfinished requests were dropped");
  for (std::thread& t : trickling) t.join();
  for (const HttpReply& reply : replies) {
    EXPECT_EQ(200, reply.status);
    EXPECT_EQ("POST\n3\n/Echo\nabc", reply.body);
  }
}

TEST_F(HostileRequestTest, StalledClientIsDroppedAfterTheConnectionTimeout) {
  EXPECT_EQ(30s, server_.connection_timeout());  // what the service runs with
  server_.set_active(false);
  server_.set_connection_timeout(1s);
  server_.set_active(true);
  Connection stalled(port_);
  stalled.write_all("POST /Echo HTTP/1.1\r\nHost: test\r\nContent-Length: 10\r\n\r\nab");
  stalled.read_all();  // our own patience is 30 s: only the server's timeout ends this early
  EXPECT_TRUE(stalled.closed_by_server());
  expect_serving("a stalled client");
}

}  // namespace
}  // namespace web_test
