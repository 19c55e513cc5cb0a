#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/iisext/extension_folder.h"
#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"

extern char** environ;

namespace {

// extension-host serving the extension from its folder on a free port.
class ExtensionHostTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string port = std::to_string(port_);
    const char* argv[] = {TAVRIN_EXTENSION_HOST, port.c_str(), folder_.library().c_str(), nullptr};
    ASSERT_EQ(0, posix_spawn(&host_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ));
    // It listens once the extension is loaded and its databases connected.
    for (int i = 0; i < 3000 && !answers(); ++i) {
      ASSERT_EQ(0, waitpid(host_, nullptr, WNOHANG)) << "extension-host ended before listening";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(answers());
  }

  void TearDown() override {
    if (host_ != 0 && kill(host_, SIGTERM) == 0) waitpid(host_, nullptr, 0);
  }

  bool answers() const {
    try {
      web_test::send_request(port_, "GET", "/");
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

  // The host's exit status once SIGTERM has stopped it.
  int stop() {
    kill(host_, SIGTERM);
    int status = 0;
    waitpid(host_, &status, 0);
    host_ = 0;
    return status;
  }

  ExtensionFolder folder_;
  std::uint16_t port_ = web_test::unused_port();
  pid_t host_ = 0;
};

TEST_F(ExtensionHostTest, TheRootPageNeedsNoDatabase) {
  const web_test::HttpReply reply = web_test::send_request(port_, "GET", "/");
  EXPECT_EQ(200, reply.status);
  EXPECT_THAT(reply.body, testing::HasSubstr("<html>"));
}

TEST_F(ExtensionHostTest, DiningTablesComeFromTheDatabaseBesideTheLibrary) {
  const web_test::HttpReply reply = web_test::send_request(port_, "GET", "/Masa");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("application/JSON ; charset = UTF8",
            reply.header("Content-Type"));  // as the resource set it
  EXPECT_THAT(reply.body, testing::StartsWith(R"([{"MASA_ID":"1","MASA_ADI":"Salon 1")"));
}

TEST_F(ExtensionHostTest, WithoutContentOfItsOwnTheAnswerHasNoBody) {
  // A path no action serves, and a method its action does not serve.
  const struct {
    const char* method;
    const char* path;
  } cases[] = {{"GET", "/NoSuchPath"}, {"DELETE", "/Masa"}};
  for (const auto& c : cases) {
    const web_test::HttpReply reply = web_test::send_request(port_, c.method, c.path);
    EXPECT_EQ(200, reply.status) << c.method << " " << c.path;
    EXPECT_EQ("", reply.body) << c.method << " " << c.path;
  }
}

TEST_F(ExtensionHostTest, SigtermEndsTheHostCleanly) {
  const int status = stop();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

}  // namespace
