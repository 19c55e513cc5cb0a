#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "platform/web/http_server.h"
#include "platform/web/request_handler.h"
#include "platform/web/web_module.h"
#include "tests/platform/web/http_client.h"
#include "tests/support/unused_port.h"

namespace web_test {

// Holds the requests on "/Wait" and "/Gone" until released, counting them
// in, and keeps what "/Gone" saw of its client after passing.
class Gate {
 public:
  void pass();  // called by the handler: counts itself in, then waits for release()
  void wait_until_entered(int count);
  void release();
  void close();                         // the next requests wait again
  void see(bool client_gone);           // called by "/Gone"
  bool wait_until_seen(std::size_t n);  // what the n-th "/Gone" (from 0) saw

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
  std::vector<bool> seen_;
};

// A small web module with one item for each thing the tests look at:
//   "/"         content "root", no content type of its own
//   "/Echo"     JSON type; method, method type, path and content, one to a line
//   "/Quiet"    sets nothing
//   "/Typed"    the request's content becomes the content type
//   "/Fail<&>"  throws the request's content
//   "/Wait"     passes the gate, then content "done"
//   "/Gone"     passes the gate, then tells the gate whether its client has gone
//   "/Twice"    three items: the first declines, the second answers, the third is never reached
class TestModule : public web::WebModule {
 public:
  // `machine`: the settings the module reads "ANSI" bodies by; must outlive it.
  TestModule(Gate& gate, const locale::RegionalSettings& machine);
};

// Starts server on a free loopback port and gives the port.
std::uint16_t start_on_free_port(web::HttpServer& server);

// A server on a free loopback port in front of TestModule instances.
class ServingTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { gate_.release(); }  // so a failed test still lets the server stop
  HttpReply send(std::string_view method, std::string_view target, std::string_view body = "",
                 const std::vector<std::string>& headers = {});

  Gate gate_;
  locale::RegionalSettings machine_;  // set before the request that reads it
  std::atomic<int> modules_made_ = 0;
  web::RequestHandler handler_{[this] {
    ++modules_made_;
    return std::make_unique<TestModule>(gate_, machine_);
  }};
  web::HttpServer server_{handler_};
  std::uint16_t port_ = 0;
};

// How a server carries its connections: a thread each, serving on the spot
// (the standalone program), or a few polling threads in front of a responder
// that answers on threads of its own (an extension host).
enum class Carrying { thread_per_connection, polling };
std::string carrying_name(const testing::TestParamInfo<Carrying>& info);

// A responder that serves each request through handler on a thread of its
// own; the threads are joined when it goes, which must be after the server.
class AnswersOnThreads {
 public:
  explicit AnswersOnThreads(web::RequestHandler& handler) : handler_(handler) {}
  web::Responder responder();

 private:
  web::RequestHandler& handler_;
  std::mutex mutex_;
  std::vector<std::jthread> threads_;
};

// TestModule instances behind a server on a free loopback port, carried as the parameter says.
class CarriedServingTest : public testing::TestWithParam<Carrying> {
 protected:
  // The server as the test wants it before it starts: request_deadline, say.
  virtual void configure(web::HttpServer&) {}
  void SetUp() override;
  void TearDown() override { gate_.release(); }

  Gate gate_;
  locale::RegionalSettings machine_;
  web::RequestHandler handler_{[this] { return std::make_unique<TestModule>(gate_, machine_); }};
  AnswersOnThreads answers_{handler_};
  std::unique_ptr<web::HttpServer> server_;  // last: stops first
  std::uint16_t port_ = 0;
};

using ::unused_port;

}  // namespace web_test
