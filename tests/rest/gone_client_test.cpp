#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/web/request.h"
#include "platform/web/request_handler.h"
#include "platform/web/response.h"
#include "rest/WebModuleUnit1.h"
#include "rest/messages.h"
#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

// A phone's request came in whole, and its connection was reset while the
// request waited for its turn. Nothing of it is done, so that the phone's
// retry adds the line once; the same request from a phone still there is done.
TEST(GoneClient, NothingIsDoneForAClientThatHasGone) {
  const rest_test::Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 10, "2");
  const ServiceContext context = rest_test::test_context();
  web::RequestHandler handler(WebModuleClass(context));
  const struct {
    std::string_view method, path, body;
    std::string_view shows;  // a select whose value the request changes
  } cases[] = {
      {"POST", "/AdisyonHareket", R"({"STOK_ID":"4","ADISYON_ID":"1","GARSON":"1"})",
       "SELECT COUNT(*) FROM T_STOK_HAREKET"},
      {"PUT", "/Miktar", R"({"SN":"10","ID":"1"})",
       "SELECT MIKTAR FROM T_STOK_HAREKET WHERE SN = 10"},
      {"PUT", "/Adisyon", R"({"ADISYON_ID":"1","MASA_ID":"1"})",
       "SELECT TUTAR FROM T_MASA WHERE MASA_ID = 1"},
      {"GET", "/Masa", "", ""},
      {"GET", "/Stok", "", ""},  // a listing on a read path, off the resource thread
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.method) + " " + std::string(c.path);
    for (const bool gone : {true, false}) {
      const std::string before = c.shows.empty() ? "" : db.value(c.shows);
      web::Request request(std::string(c.method), std::string(c.path), "", {}, std::string(c.body));
      request.set_client_gone_probe([gone] { return gone; });
      web::Response response;
      handler.handle(request, response);
      if (gone) {
        EXPECT_EQ(500, response.status()) << what;
        EXPECT_NE(std::string::npos, response.content().find(kClientGone)) << what;
        if (!c.shows.empty()) {
          EXPECT_EQ(before, db.value(c.shows)) << what << ": done all the same";
        }
      } else {
        EXPECT_EQ(200, response.status()) << what << ": " << response.content();
        if (!c.shows.empty()) {
          EXPECT_NE(before, db.value(c.shows)) << what << ": not done";
        }
      }
    }
  }
}

}  // namespace
