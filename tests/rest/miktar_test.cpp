#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

using rest_test::Reply;
using rest_test::Service;
using testing::HasSubstr;

constexpr std::string_view kTarihSet = "IIF(TARIH IS NULL, '', 'set')";

TEST(MiktarPUT, StepsUpAndDownByExactTextWithNoBound) {
  const struct {
    std::string_view miktar;  // as stored before, SQL
    std::string_view body;    // "%" stands for the line's SN
    int status;
    std::string_view after;  // MIKTAR, E_KULLANICI, whether TARIH is set
  } cases[] = {
      {"2", R"({"SN":"%","ID":"1"})", 200, "3||"},
      {"2", R"({"SN":%,"ID":1})", 200, "3||"},
      {"2.5", R"({"SN":"%","ID":"1","GARSON":"Can"})", 200, "3,5||"},
      {"NULL", R"({"SN":"%","ID":"1"})", 200, "1||"},
      {"2", R"({"SN":"%","ID":"2","GARSON":"Can"})", 200, "1|Can|set"},
      {"2", R"({"SN":"%","ID":2,"GARSON":"Can"})", 200, "1|Can|set"},
      {"0", R"({"SN":"%","ID":"2","GARSON":"Can"})", 200, "-1|Can|set"},
      {"NULL", R"({"SN":"%","ID":"2","GARSON":"Can"})", 200, "-1|Can|set"},
      // Other texts step nothing and need no waiter.
      {"2", R"({"SN":"%","ID":"3"})", 200, "2||"},
      {"2", R"({"SN":"%","ID":"+1"})", 200, "2||"},
      {"2", R"({"SN":"%","ID":"01"})", 200, "2||"},
      {"2", R"({"SN":"%","ID":""})", 200, "2||"},
      {"2", R"({"SN":"%","ID":"1.0"})", 200, "2||"},
      // The key compares as text: a leading zero finds no line.
      {"2", R"({"SN":"0%","ID":"1"})", 200, "2||"},
      // A step down without its waiter, or no direction: nothing written.
      {"2", R"({"SN":"%","ID":"2"})", 500, "2||"},
      {"2", R"({"SN":"%"})", 500, "2||"},
      {"2", R"({"ID":"1"})", 500, "2||"},
      {"2", "", 500, "2||"},
  };
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  int sn = 10;
  for (const auto& c : cases) rest_test::add_line(service, sn++, c.miktar);
  sn = 10;
  for (const auto& c : cases) {
    const std::string body = rest_test::with_sn(c.body, sn);
    const Reply reply = service.send("PUT", "/Miktar", body);
    EXPECT_EQ(c.status, reply.status) << body << ": " << reply.body;
    if (c.status == 200) {
      EXPECT_EQ(rest_test::kDefaultPage, reply.body) << body;
    }
    EXPECT_EQ(c.after, db.line_row(sn, {"MIKTAR", "E_KULLANICI", kTarihSet})) << body;
    rest_test::expect_no_pending_change(body);
    ++sn;
  }
}

// A line the dataset does not hold changes nothing, but its keys are read all
// the same.
TEST(MiktarPUT, UnknownLineStillNeedsTheKeysOfItsPath) {
  const Service service;
  rest_test::add_line(service, 1, "2");
  EXPECT_EQ(500, service.send("PUT", "/Miktar", R"({"SN":"99","ID":"2"})").status);
  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"99","ID":"2","GARSON":"Can"})").status);
  EXPECT_EQ("1", rest_test::StoredRows(service.database().main_path())
                     .value("SELECT COUNT(*) FROM T_STOK_HAREKET WHERE MIKTAR = 2"));
}

// The dataset is not reopened, yet a step writes back only the quantity: what
// the kitchen ticket and another program wrote to the line since stays.
TEST(MiktarPUT, KeepsWhatOthersWroteToTheLineSinceItWasRead) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 1, "2");
  ASSERT_THAT(service.get("/AdisyonHareket").body, HasSubstr(R"("SN":"1")"));
  service.execute_main(
      "UPDATE T_STOK_HAREKET SET YAZDIR_CIKAN = 2, MUTFAK_ACIKLAMA = 'acele' WHERE SN = 1");

  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})").status);
  EXPECT_EQ("3", db.line(1, "MIKTAR"));
  EXPECT_EQ("2", db.line(1, "YAZDIR_CIKAN"));
  EXPECT_EQ("1", db.line(1, "YAZDIR_KALAN"));
  EXPECT_EQ("acele", db.line(1, "MUTFAK_ACIKLAMA"));

  service.execute_main("UPDATE T_STOK_HAREKET SET YAZDIR_CIKAN = 3 WHERE SN = 1");
  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"1","ID":"2","GARSON":"Can"})").status);
  EXPECT_EQ("2", db.line(1, "MIKTAR"));
  EXPECT_EQ("3", db.line(1, "YAZDIR_CIKAN"));
  EXPECT_EQ("-1", db.line(1, "YAZDIR_KALAN"));
}

// A step counts from the quantity as stored, not as the last line listing
// read it: another program's change to the quantity is not lost.
TEST(MiktarPUT, StepsFromTheQuantityAsStoredNow) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 1, "2");
  ASSERT_THAT(service.get("/AdisyonHareket").body, HasSubstr(R"("SN":"1")"));
  service.execute_main("UPDATE T_STOK_HAREKET SET MIKTAR = 5 WHERE SN = 1");

  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})").status);
  EXPECT_EQ("6", db.line(1, "MIKTAR"));
}

// Another program holds an uncommitted change to the line: the step fails at
// once and leaves nothing for a later request to post.
TEST(MiktarPUT, LockConflictFailsAtOnceAndLeavesNoPendingChange) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 1, "1");
  rest_test::add_line(service, 2, "1");
  ASSERT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})").status);

  db.other().hold("UPDATE T_STOK_HAREKET SET MUTFAK_ACIKLAMA = 'kasada' WHERE SN = 1");
  rest_test::expect_failure(service.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})"),
                            "update conflicts with concurrent update", "the locked line");
  rest_test::expect_no_pending_change("the locked line");
  // Moving to another line would post a change left behind.
  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"2","ID":"1"})").status);
  db.other().release();

  EXPECT_EQ("2", db.line(1, "MIKTAR"));
  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})").status);
  EXPECT_EQ("3", db.line(1, "MIKTAR"));
  EXPECT_EQ("eski", db.line(1, "MUTFAK_ACIKLAMA"));
  EXPECT_EQ("2", db.line(2, "MIKTAR"));
}

}  // namespace
