#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using namespace std::chrono_literals;
using web::HttpServer;

// Connections that send the first bytes of a request, then one byte a second,
// and never finish it: each byte would keep an idle timeout at bay.
class SlowClients {
 public:
  SlowClients(std::uint16_t port, const std::vector<std::string>& from, int each) {
    for (const std::string& address : from)
      for (int i = 0; i < each; ++i) {
        connections_.push_back(std::make_unique<Connection>(port, "127.0.0.1", address.c_str()));
        connections_.back()->write_all("GET /Echo HTTP/1.1\r\n");
      }
    trickle_ = std::jthread([this](std::stop_token stop) {
      while (!stop.stop_requested()) {
        for (auto& connection : connections_) connection->write_all("X");
        std::this_thread::sleep_for(1s);
      }
    });
  }
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  int still_open() const {
    int open = 0;
    for (const auto& connection : connections_) open += connection->ended_by_server() ? 0 : 1;
    return open;
  }

 private:
  std::vector<std::unique_ptr<Connection>> connections_;
  std::jthread trickle_;  // last: stops before the connections go
};

std::vector<std::string> addresses(int first, int count) {
  std::vector<std::string> out;
  for (int i = first; i < first + count; ++i) out.push_back("127.0.0." + std::to_string(i));
  return out;
}

// True once done() holds, false when it still does not after `patience`.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The sockets open in this process, the server's side and the clients' alike.
int open_sockets() {
  int sockets = 0;
  DIR* fds = opendir("/proc/self/fd");
  while (dirent* entry = readdir(fds)) {
    char target[PATH_MAX];
    const std::string path = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string_view(target, n).starts_with("socket:")) ++sockets;
  }
  closedir(fds);
  return sockets;
}

HttpReply echo_from(std::uint16_t port, const char* from) {
  Connection connection(port, "127.0.0.1", from);
  connection.write_all(request_text("POST", "/Echo", "ok"));
  return parse_reply(connection.read_all());
}

// The service's own limits and deadline.
using SlowClientsTest = CarriedServingTest;

// 1,100 slow connections from one address: it keeps only its share, and a
// client from another address is served while they hold it.
TEST_P(SlowClientsTest, ManySlowConnectionsFromOneAddressLeaveOthersServed) {
  const SlowClients slow(port_, {"127.0.0.1"}, 1100);
  const int share = HttpServer::kMaxConnectionsPerAddress;
  EXPECT_TRUE(eventually([&] { return slow.still_open() <= share; }, 5s))
      << slow.still_open() << " still open";
  const HttpReply reply = echo_from(port_, "127.0.0.2");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("POST\n3\n/Echo\nok", reply.body);
  // Not a deadline that emptied the server first: the slow ones still hold their share.
  EXPECT_EQ(share, slow.still_open());
}

// A deadline short enough for a test to outlast.
class DeadlineTest : public CarriedServingTest {
 protected:
  void configure(HttpServer& server) override { server.set_request_deadline(kDeadline); }
  static constexpr std::chrono::milliseconds kDeadline = 2s;
};

// Slow connections from many addresses, each within its share: the server
// holds no more than its limit, and their deadline frees the places again.
TEST_P(DeadlineTest, ManyAddressesFillNoMoreThanTheLimitUntilTheDeadline) {
  const int before = open_sockets();
  constexpr int kEach = HttpServer::kMaxConnectionsPerAddress;
  const int clients = 3 * kEach;
  ASSERT_GT(clients, int{HttpServer::kMaxConnections});
  const SlowClients slow(port_, addresses(10, 3), kEach);
  const auto held = [&] { return open_sockets() - before - clients; };
  eventually([&] { return held() >= int{HttpServer::kMaxConnections}; }, 3s);
  EXPECT_LE(held(), int{HttpServer::kMaxConnections});

  // A phone tries again after a refusal, as the slow ones are cut.
  HttpReply reply;
  EXPECT_TRUE(eventually([&] { return (reply = echo_from(port_, "127.0.0.2")).status == 200; },
                         kDeadline * 4));
  EXPECT_EQ("POST\n3\n/Echo\nok", reply.body);
}

// However it trickles in, a request not in by the deadline loses its connection.
TEST_P(DeadlineTest, ARequestNotInByTheDeadlineIsCut) {
  const struct {
    const char* name;
    std::string at_once, trickled;
  } cases[] = {
      {"headers a byte at a time", "", request_text("POST", "/Echo", "abc")},
      {"body a byte at a time", "POST /Echo HTTP/1.1\r\nHost: test\r\nContent-Length: 40\r\n\r\n",
       std::string(40, 'b')},
  };
  for (const auto& c : cases) {
    Connection client(port_);
    client.write_all(c.at_once);
    std::size_t sent = 0;
    for (; sent < c.trickled.size() && !client.ended_by_server(); ++sent) {
      client.write_all(c.trickled.substr(sent, 1));
      std::this_thread::sleep_for(200ms);  // the whole takes 8 s or more
    }
    EXPECT_LT(sent, c.trickled.size()) << c.name << ": the server waited for all of it";
    EXPECT_EQ(0, parse_reply(client.read_all()).status) << c.name;
  }
}

// The deadline is for arriving: a request that is in may take its time to be served.
TEST_P(DeadlineTest, ARequestInByTheDeadlineIsServedHoweverLongServingTakes) {
  HttpReply reply;
  std::jthread client([&] { reply = send_request(port_, "GET", "/Wait"); });
  gate_.wait_until_entered(1);
  std::this_thread::sleep_for(kDeadline * 2);
  gate_.release();
  client.join();
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("done", reply.body);
}

INSTANTIATE_TEST_SUITE_P(BothHosts, SlowClientsTest,
                         testing::Values(Carrying::thread_per_connection, Carrying::polling),
                         carrying_name);
INSTANTIATE_TEST_SUITE_P(BothHosts, DeadlineTest,
                         testing::Values(Carrying::thread_per_connection, Carrying::polling),
                         carrying_name);

}  // namespace
}  // namespace web_test
