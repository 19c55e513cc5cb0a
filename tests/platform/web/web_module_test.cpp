#include <gtest/gtest.h>

#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using WebModuleTest = ServingTest;

constexpr std::string_view kUnmatched = "<HTML><BODY><B>200 OK</B></BODY></HTML>";

TEST_F(WebModuleTest, ItemMatchesTheWholePathWhateverItsCase) {
  const struct {
    std::string_view target;
    bool matches;
  } cases[] = {{"/Echo", true},   {"/echo", true},    {"/ECHO", true}, {"/Echo?x=1", true},
               {"/Echo/", false}, {"/Echo/1", false}, {"/Ech", false}, {"/Echoes", false},
               {"//Echo", false}, {"/Echo%20", false}};
  for (const auto& c : cases) {
    const HttpReply reply = send("GET", c.target);
    EXPECT_EQ(200, reply.status) << c.target;
    if (c.matches)
      EXPECT_TRUE(reply.body.starts_with("GET\n1\n")) << c.target << ": " << reply.body;
    else
      EXPECT_EQ(kUnmatched, reply.body) << c.target;
  }
}

TEST_F(WebModuleTest, RootItemAnswersOnlyTheRootForEveryMethod) {
  for (std::string_view method : {"GET", "POST", "PUT", "DELETE", "OPTIONS"})
    EXPECT_EQ("root", send(method, "/", "{\"a\":1}").body) << method;
  EXPECT_EQ(kUnmatched, send("GET", "/Nothing").body);
}

TEST_F(WebModuleTest, DecliningItemPassesTheRequestToTheNextMatchingOne) {
  EXPECT_EQ("first+Answer", send("GET", "/twice").body);
}

}  // namespace
}  // namespace web_test
