#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "tests/platform/web/serving_fixture.h"

namespace web_test {
namespace {

using RequestTest = ServingTest;

// "/Echo" answers method, method type, path and content, one to a line.
std::string echo(std::string_view method, int type, std::string_view content = "") {
  return std::string(method) + "\n" + std::to_string(type) + "\n/Echo\n" + std::string(content);
}

TEST_F(RequestTest, MethodNameGivesItsTypeByExactName) {
  const struct {
    std::string_view method;
    int type;
  } cases[] = {{"GET", 1}, {"PUT", 2},  {"POST", 3},    {"DELETE", 5},  {"PATCH", 6},
               {"get", 0}, {"Post", 0}, {"OPTIONS", 0}, {"PROPFIND", 0}};
  for (const auto& c : cases) {
    const HttpReply reply = send(c.method, "/Echo");
    EXPECT_EQ(200, reply.status) << c.method;
    EXPECT_EQ(echo(c.method, c.type), reply.body) << c.method;
  }
}

TEST_F(RequestTest, HeadIsItsOwnTypeAndGetsNoBody) {
  // The echo's text cannot come back on a HEAD; its length can.
  const HttpReply reply = send("HEAD", "/Echo");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("", reply.body);
  EXPECT_EQ(std::to_string(echo("HEAD", 4).size()), reply.header("Content-Length"));
}

TEST_F(RequestTest, PostNamingAnotherMethodIsDispatchedAsThatMethod) {
  const struct {
    std::string_view method, header, answer;
    int type;
  } cases[] = {
      {"POST", "X-HTTP-Method-Override: PUT", "PUT", 2},
      {"POST", "X-HTTP-Method: DELETE", "DELETE", 5},
      {"POST", "X-METHOD-OVERRIDE: PATCH", "PATCH", 6},
      {"POST", "x-http-method-override: GET", "GET", 1},  // header names are case-blind
      {"POST", "X-HTTP-Method-Override: put", "put", 0},  // method names are not
      {"GET", "X-HTTP-Method-Override: PUT", "GET", 1},   // only a POST is overridden
      {"PUT", "X-HTTP-Method: DELETE", "PUT", 2},
  };
  for (const auto& c : cases) {
    const HttpReply reply = send(c.method, "/Echo", "", {std::string(c.header)});
    EXPECT_EQ(echo(c.answer, c.type), reply.body) << c.method << " with " << c.header;
  }
}

TEST_F(RequestTest, ContentIsTheBodyDecodedByItsCharset) {
  const struct {
    std::string_view content_type, body, content;
  } cases[] = {
      {"", "ş₺", "ş₺"},
      {"application/json; charset=UTF-8", "ş₺", "ş₺"},
      {"text/plain; charset=ISO-8859-1", "\xFE\xE9", "þé"},
      {"text/plain ; CHARSET = \"iso-8859-1\"", "\xFE", "þ"},
      {"text/plain; charset=ASCII",
       "a\xFE"
       "b",
       "a?b"},
      {"text/plain; charset=us-ascii", "a\xC5\x9F", "a??"},
      {"text/plain; charset=windows-1254", "ş", "ş"},  // an unknown charset reads as UTF-8
      {"text/plain; charset=UTF8", "\xFE", "\xFE"},    // UTF-8 passes as sent
  };
  for (const auto& c : cases) {
    std::vector<std::string> headers;
    if (!c.content_type.empty()) headers.push_back("Content-Type: " + std::string(c.content_type));
    const HttpReply reply = send("POST", "/Echo", c.body, headers);
    EXPECT_EQ(echo("POST", 3, c.content), reply.body) << c.content_type;
  }
}

TEST_F(RequestTest, AnsiCharsetReadsTheMachinesCodeSet) {
  machine_.code_set = "ISO-8859-9";
  const HttpReply reply =
      send("POST", "/Echo", "\xFE\xF0", {"Content-Type: text/plain; charset=ANSI"});
  EXPECT_EQ(echo("POST", 3, "şğ"), reply.body);
}

TEST_F(RequestTest, ContentWithoutBodyIsTheQueryAsSent) {
  EXPECT_EQ(echo("GET", 1, "MASA_ID=5&ad=%C5%9F+x"),
            send("GET", "/Echo?MASA_ID=5&ad=%C5%9F+x").body);
  EXPECT_EQ(echo("GET", 1), send("GET", "/Echo").body);
  // A body, when there is one, wins over the query.
  EXPECT_EQ(echo("POST", 3, "{}"), send("POST", "/Echo?a=1", "{}").body);
}

TEST(Request, ExtensionsRequestWithoutBodyHasNoContent) {
  const web::Request request("PUT", "/Ayar", "{\"MOBIL_H\":1}", {}, "", web::EmptyBody::nothing);
  EXPECT_EQ("", request.content(locale::RegionalSettings{}));
}

}  // namespace
}  // namespace web_test
