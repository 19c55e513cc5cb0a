#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/web/messages.h"
#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using HttpServerTest = ServingTest;

TEST_F(HttpServerTest, ResponseWithoutContentGetsTheDefaultPage) {
  const struct {
    std::string_view method, target, body;
  } cases[] = {{"GET", "/Quiet", ""},
               {"POST", "/Quiet", "{}"},
               {"GET", "/Nothing", ""},
               {"DELETE", "/masa", ""}};
  for (const auto& c : cases) {
    const HttpReply reply = send(c.method, c.target, c.body);
    EXPECT_EQ(200, reply.status) << c.method << " " << c.target;
    EXPECT_EQ("text/html; charset=utf-8", reply.header("Content-Type")) << c.target;
    EXPECT_EQ("<HTML><BODY><B>200 OK</B></BODY></HTML>", reply.body) << c.target;
  }
}

TEST_F(HttpServerTest, HeadGetsHeadersWithoutBody) {
  const HttpReply reply = send("HEAD", "/Quiet");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("text/html; charset=utf-8", reply.header("Content-Type"));
  EXPECT_EQ("", reply.body);
}

TEST_F(HttpServerTest, ContentTypeGoesOutWithoutBlanksAroundItsParts) {
  const struct {
    std::string_view set, sent;
  } cases[] = {
      {"application/JSON ; charset = UTF8", "application/JSON; charset=UTF8"},
      {"application/text ; charset = UTF8", "application/text; charset=UTF8"},
      {"text/plain", "text/plain"},
      {"text/plain;charset=\"utf-8\"", "text/plain; charset=\"utf-8\""},
      {" text/csv ; header = present ; charset=utf-8 ", "text/csv; header=present; charset=utf-8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.sent, send("POST", "/Typed", c.set).header("Content-Type")) << c.set;
  EXPECT_EQ("text/html", send("GET", "/").header("Content-Type"));  // the framework's default
}

TEST_F(HttpServerTest, EveryResponseClosesItsConnection) {
  for (std::string_view target : {"/", "/Echo", "/Quiet", "/Nothing", "/Fail%3C%26%3E"})
    EXPECT_EQ("close", send("GET", target).header("Connection")) << target;
}

TEST_F(HttpServerTest, BodyUpToOneMebibyteIsRead) {
  const std::string body(1 << 20, 'x');
  const HttpReply reply = send("POST", "/Echo", body);
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("POST\n3\n/Echo\n" + body, reply.body);
}

TEST_F(HttpServerTest, DeclaredBodyOverOneMebibyteIsRefusedBeforeItArrives) {
  // Only the headers go out: the answer must come without the body.
  const HttpReply reply =
      talk(port_, "POST /Echo HTTP/1.1\r\nHost: test\r\nContent-Length: 1048577\r\n\r\n");
  EXPECT_EQ(413, reply.status);
  EXPECT_EQ("close", reply.header("Connection"));
  EXPECT_EQ("<HTML><BODY><B>413 Content Too Large</B></BODY></HTML>", reply.body);
}

TEST_F(HttpServerTest, ChunkedBodyOverOneMebibyteIsRefused) {
  const std::string chunk(0x10000, 'x');
  std::string raw = "POST /Echo HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 17; ++i) raw += "10000\r\n" + chunk + "\r\n";
  raw += "0\r\n\r\n";
  EXPECT_EQ(413, talk(port_, raw).status);
  EXPECT_EQ(200, send("GET", "/Echo").status);
}

TEST_F(HttpServerTest, MalformedRequestIsAnsweredAndServingGoesOn) {
  EXPECT_EQ(400, talk(port_, "GET /Echo HTTP/1.1\r\nno colon here\r\n\r\n").status);
  EXPECT_EQ(505, talk(port_, "GET /Echo HTTP/7.3\r\n\r\n").status);
  EXPECT_EQ(200, send("GET", "/Echo").status);
}

TEST_F(HttpServerTest, ListensOnIpv4AndIpv6Loopback) {
  EXPECT_EQ("root", talk(port_, request_text("GET", "/"), "127.0.0.1").body);
  EXPECT_EQ("root", talk(port_, request_text("GET", "/"), "::1").body);
  const std::string port = std::to_string(port_);
  EXPECT_THAT(server_.bindings(), testing::ElementsAre("0.0.0.0:" + port, "[::]:" + port));
}

TEST_F(HttpServerTest, StopEndsListeningAndKeepsBindingsUntilCleared) {
  server_.set_active(false);
  EXPECT_FALSE(server_.active());
  EXPECT_THROW(send("GET", "/"), std::runtime_error);  // nothing listens any more
  EXPECT_EQ(2u, server_.bindings().size());
  server_.clear_bindings();
  EXPECT_TRUE(server_.bindings().empty());
  server_.set_active(true);
  EXPECT_EQ("root", send("GET", "/").body);
}

// A handler held at the gate while another thread stops the server: stop
// returns only after the handler has finished and its answer has gone out.
TEST_F(HttpServerTest, StopWaitsForTheRequestBeingServedAndSendsItsAnswer) {
  HttpReply reply;
  std::thread client([&] { reply = send("GET", "/Wait"); });
  gate_.wait_until_entered(1);
  std::atomic<bool> served = false;
  bool served_when_stopped = false;
  std::thread stopper([&] {
    server_.set_active(false);
    served_when_stopped = served;
  });
  std::this_thread::sleep_for(
      std::chrono::milliseconds(50));  // lets the stop begin; asserts nothing
  served = true;
  gate_.release();
  stopper.join();
  client.join();
  EXPECT_TRUE(served_when_stopped);
  EXPECT_FALSE(server_.active());
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("done", reply.body);
}

// Holds a port the way another program would.
class PortHolder {
 public:
  PortHolder() : fd_(socket(AF_INET6, SOCK_STREAM, 0)) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    socklen_t length = sizeof address;
    bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    listen(fd_, 1);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin6_port);
  }
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;
  ~PortHolder() { close(fd_); }
  std::uint16_t port() const { return port_; }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};

TEST_F(HttpServerTest, PortInUseThrowsAndAnotherPortStillWorks) {
  server_.set_active(false);
  const PortHolder holder;
  server_.set_default_port(holder.port());
  EXPECT_THAT([&] { server_.set_active(true); },
              testing::ThrowsMessage<web::ServerError>(
                  testing::StrEq("Could not bind socket on port " + std::to_string(holder.port()) +
                                 ". Address already in use.")));
  EXPECT_FALSE(server_.active());
  server_.set_default_port(port_);
  server_.set_active(true);
  EXPECT_EQ("root", send("GET", "/").body);
}

// An extension host answers for itself: what it gives goes out as given.
TEST(HttpServerWithResponder, SendsTheAnswerAsGiven) {
  web::HttpServer server([](const web::Request& request, web::Reply reply) {
    reply({202, {{"Content-Type", "a/b ; c = d"}, {"X-Path", request.path_info()}}, ""});
  });
  server.set_default_port(unused_port());
  server.set_active(true);
  const HttpReply reply = send_request(server.default_port(), "GET", "/Anything");
  EXPECT_EQ(202, reply.status);
  EXPECT_EQ("a/b ; c = d", reply.header("Content-Type"));
  EXPECT_EQ("/Anything", reply.header("X-Path"));
  EXPECT_EQ("close", reply.header("Connection"));
  EXPECT_EQ("", reply.body);
}

// The answers a responder owes, given when the test says, on the test's thread.
class LaterAnswers {
 public:
  web::Responder responder() {
    return [this](const web::Request& request, web::Reply reply) {
      std::lock_guard lock(mutex_);
      owed_.emplace_back(request.path_info(), std::move(reply));
      changed_.notify_all();
    };
  }
  void wait_until_owed(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return owed_.size() >= count; });
  }
  // Each owed request gets its path back as the body, the last asked first.
  void answer_all() {
    std::vector<std::pair<std::string, web::Reply>> owed;
    {
      std::lock_guard lock(mutex_);
      owed.swap(owed_);
    }
    for (auto it = owed.rbegin(); it != owed.rend(); ++it) it->second({200, {}, it->first});
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<std::string, web::Reply>> owed_;
};

// More requests wait for their answers than the server has polling threads,
// and each still gets its own answer, in whatever order the answers come.
TEST(HttpServerWithResponder, ManyRequestsWaitForAnswersGivenLaterOnAnotherThread) {
  LaterAnswers later;
  web::HttpServer server(later.responder());
  server.set_default_port(unused_port());
  server.set_active(true);
  constexpr int kClients = 12;
  std::vector<HttpReply> replies(kClients);
  {
    std::vector<std::jthread> clients;
    for (int i = 0; i < kClients; ++i)
      clients.emplace_back([&, i] {
        replies[i] = send_request(server.default_port(), "GET", "/n" + std::to_string(i));
      });
    later.wait_until_owed(kClients);
    later.answer_all();
  }
  for (int i = 0; i < kClients; ++i) {
    EXPECT_EQ(200, replies[i].status) << i;
    EXPECT_EQ("/n" + std::to_string(i), replies[i].body) << i;
    EXPECT_EQ("close", replies[i].header("Connection")) << i;
  }
}

// Stopping takes no new connections, but a request already asked is answered
// in full before stop returns.
TEST(HttpServerWithResponder, StopSendsTheAnswersStillOwedFirst) {
  LaterAnswers later;
  web::HttpServer server(later.responder());
  server.set_default_port(unused_port());
  server.set_active(true);
  HttpReply reply;
  std::jthread client([&] { reply = send_request(server.default_port(), "GET", "/Masa"); });
  later.wait_until_owed(1);
  std::atomic<bool> stopped = false;
  std::jthread stopper([&] {
    server.set_active(false);
    stopped = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // lets the stop begin
  EXPECT_FALSE(stopped);
  EXPECT_THROW(send_request(server.default_port(), "GET", "/late"), std::runtime_error);
  later.answer_all();
  stopper.join();
  client.join();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("/Masa", reply.body);
}

}  // namespace
}  // namespace web_test
