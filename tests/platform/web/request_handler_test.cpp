#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/messages.h"
#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using RequestHandlerTest = ServingTest;

TEST_F(RequestHandlerTest, EscapingExceptionGivesTheErrorPageWithMessageAndPath) {
  const HttpReply reply = send("POST", "/Fail%3C%26%3E", "<script>alert('x')</script> & \"y\"");
  EXPECT_EQ(500, reply.status);
  EXPECT_EQ("text/html", reply.header("Content-Type"));
  EXPECT_EQ(
      "<html><head><title>Internal Application Error</title></head><body>"
      "<h1>Internal Application Error</h1>"
      "<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;y&quot;</p>"
      "<hr><p><i>/Fail&lt;&amp;&gt;</i></p></body></html>",
      reply.body);
}

// A failure after the content type was set: the error page goes out under it.
TEST_F(RequestHandlerTest, ErrorPageKeepsAContentTypeSetBeforeTheFailure) {
  const HttpReply reply = send("POST", "/TypedFail");
  EXPECT_EQ(500, reply.status);
  EXPECT_EQ("application/text; charset=UTF8", reply.header("Content-Type"));
  EXPECT_NE(std::string::npos, reply.body.find("<p>late</p>")) << reply.body;
}

TEST_F(RequestHandlerTest, InstancesGoBackToThePoolAfterEveryRequest) {
  send("POST", "/Fail%3C%26%3E", "boom");
  send("GET", "/Echo");
  send("GET", "/Nothing");
  EXPECT_EQ(1, modules_made_);
}

// Forty at once against handlers held at the gate: the pool serves 32 and
// refuses the rest at once, and the refused ones take no place from the others.
TEST_F(RequestHandlerTest, BeyondThirtyTwoBusyInstancesRequestsAreRefused) {
  constexpr int kClients = 40;
  std::mutex mutex;
  std::condition_variable answered;
  std::vector<HttpReply> replies;
  std::vector<std::thread> clients;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&] {
      HttpReply reply = send("GET", "/Wait");
      std::lock_guard lock(mutex);
      replies.push_back(std::move(reply));
      answered.notify_all();
    });
  }
  gate_.wait_until_entered(32);
  {
    std::unique_lock lock(mutex);
    answered.wait(lock, [&] { return replies.size() == kClients - 32; });
    for (const HttpReply& reply : replies) {
      EXPECT_EQ(500, reply.status);
      EXPECT_EQ(web::kTooManyConnections, reply.body);
    }
  }
  gate_.release();
  for (std::thread& client : clients) client.join();

  int done = 0;
  for (const HttpReply& reply : replies) done += reply.status == 200 && reply.body == "done";
  EXPECT_EQ(32, done);
  EXPECT_EQ(32, modules_made_);
  EXPECT_EQ(200, send("GET", "/Echo").status);  // every place came back
  EXPECT_EQ(32, modules_made_);
}

TEST(RequestHandlerWithoutHttp, ServesARequestBuiltByTheHost) {
  Gate gate;
  const locale::RegionalSettings machine;
  web::RequestHandler handler([&] { return std::make_unique<TestModule>(gate, machine); });
  const web::Request request("POST", "/ECHO", "",
                             {{"content-type", "text/plain; charset=iso-8859-1"}}, "\xFE");
  web::Response response;
  handler.handle(request, response);
  EXPECT_EQ(200, response.status());
  EXPECT_EQ("application/JSON ; charset = UTF8", response.content_type());
  EXPECT_EQ("POST\n3\n/ECHO\nþ", response.content());

  web::Response quiet;
  handler.handle(web::Request("GET", "/Quiet", "", {}, ""), quiet);
  EXPECT_FALSE(quiet.content_set());
  EXPECT_EQ(200, quiet.status());
}

}  // namespace
}  // namespace web_test
