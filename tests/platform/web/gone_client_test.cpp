#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using namespace std::chrono_literals;

using GoneClientTest = CarriedServingTest;

// A request waiting to be served asks whether its client is still there: a
// reset says it is gone; a client that only ended its sending may still read.
TEST_P(GoneClientTest, OnlyAResetConnectionCountsAsGone) {
  const struct {
    const char* name;
    std::function<void(Connection&)> then;
    bool gone;
  } cases[] = {
      {"reset", [](Connection& c) { c.reset(); }, true},
      {"half-closed after sending", [](Connection& c) { c.end_sending(); }, false},
      {"waiting for the answer", [](Connection&) {}, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    Connection client(port_);
    client.write_all(request_text("GET", "/Gone"));
    gate_.wait_until_entered(n + 1);
    c.then(client);
    std::this_thread::sleep_for(50ms);  // the loopback delivers it meanwhile; asserts nothing
    gate_.release();
    EXPECT_EQ(c.gone, gate_.wait_until_seen(n++)) << c.name;
    gate_.close();
    if (!c.gone) {
      EXPECT_EQ("seen", parse_reply(client.read_all()).body) << c.name;
    }
  }
}

// Some clients half-close as soon as their request is out: they are served.
TEST_P(GoneClientTest, AClientThatHalfClosesWithItsRequestIsServed) {
  Connection client(port_);
  client.write_all(request_text("POST", "/Echo", "ok"));
  client.end_sending();
  const HttpReply reply = parse_reply(client.read_all());
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("POST\n3\n/Echo\nok", reply.body);
}

INSTANTIATE_TEST_SUITE_P(BothHosts, GoneClientTest,
                         testing::Values(Carrying::thread_per_connection, Carrying::polling),
                         carrying_name);

}  // namespace
}  // namespace web_test
