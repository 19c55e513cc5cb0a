// A body that does not parse fails at the resource's first key read, as a
// missing key does, but says that the body is not a JSON object: the key the
// waiter's phone sent is there.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

using rest_test::on_error_page;
using rest_test::Reply;
using rest_test::Service;

std::string not_an_object(std::string_view key) {
  return "The request body is not a JSON object; key '" + std::string(key) + "' cannot be read";
}

TEST(UnreadableBody, EachWriterSaysTheBodyIsNoObjectAtItsFirstKey) {
  const struct {
    std::string_view method, path, first_key;
  } writers[] = {
      {"POST", "/Adisyon", "GARSON"},
      {"PUT", "/Adisyon", "ADISYON_ID"},
      {"POST", "/AdisyonHareket", "STOK_ID"},
      {"PUT", "/AdisyonHareket", "SN"},
      {"PUT", "/Miktar", "SN"},
      {"PUT", "/Ayar", "MOBIL_H"},
      {"POST", "/MutfakYazdir", "ADISYON_ID"},
      {"POST", "/AdisyonFisi", "ADISYON_ID"},
  };
  // Each holds the first key; "%" stands for it.
  const struct {
    std::string_view what, body;
  } bodies[] = {
      {"malformed", R"({"%":"1",})"},
      {"cut short", R"({"%":"1")"},
      {"no UTF-8", "{\"%\":\"\xC3\"}"},
      {"followed by more", R"({"%":"1"} {})"},
      {"empty", ""},
  };
  const Service service;
  const std::vector<std::string> utf8 = {"Content-Type: application/json; charset=utf-8"};
  for (const auto& w : writers) {
    for (const auto& b : bodies) {
      std::string body(b.body);
      if (const auto at = body.find('%'); at != std::string::npos) body.replace(at, 1, w.first_key);
      const std::string what =
          std::string(w.method) + " " + std::string(w.path) + ", " + std::string(b.what);
      const Reply reply = service.send(w.method, w.path, body, utf8);
      EXPECT_EQ(500, reply.status) << what;
      EXPECT_NE(std::string::npos, reply.body.find(on_error_page(not_an_object(w.first_key))))
          << what << ": " << reply.body;
      rest_test::expect_no_pending_change(what);
    }
    // An object without the key still says the key is missing.
    const Reply reply = service.send(w.method, w.path, R"({"X":"1"})", utf8);
    EXPECT_NE(std::string::npos, reply.body.find(on_error_page("Key '" + std::string(w.first_key) +
                                                               "' not found in the request body")))
        << w.method << " " << w.path << ": " << reply.body;
  }
}

// The failure comes where a missing key's would: after the steps before the
// first read, here the sum's new text.
TEST(UnreadableBody, FailsAfterTheStepsBeforeTheFirstKeyRead) {
  const Service service;
  EXPECT_EQ(500, service.send("PUT", "/Adisyon", R"({"ADISYON_ID":"1")").status);
  EXPECT_FALSE(s_DM->SQL.active());
  EXPECT_EQ((std::vector<std::string>{"SELECT SUM(ARA_TUTAR) AS T FROM T_STOK_HAREKET",
                                      "WHERE IPTAL_ID = 1 AND ADISYON_ID = :D_ADISYON_ID"}),
            s_DM->SQL.sql());
}

}  // namespace
