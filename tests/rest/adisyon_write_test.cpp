#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/locale/date_time.h"
#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"
#include "tests/support/captured_settings.h"

namespace {

using rest_test::Reply;
using rest_test::Service;
using testing::HasSubstr;

// The bill takes "MASA_ID" as a number; the dining table is found by its
// exact text, and a table not found still gets its bill.
TEST(AdisyonPOST, BillAlwaysTableOnlyByExactKey) {
  const struct {
    std::string_view body;
    std::string_view bill_masa;  // MASA_ID of the new bill
    int opened;                  // the dining table opened, 0 for none
  } cases[] = {
      {R"({"GARSON":"Ali","MASA_ID":3})", "3", 3},
      {R"({"GARSON":"Ali","MASA_ID":"4"})", "4", 4},
      {R"({"MASA_ID":"6","GARSON":"Ali","TURU_ID":"2"})", "6", 6},
      {R"({"GARSON":"Ali","MASA_ID":"05"})", "5", 0},
      {R"({"GARSON":"Ali","MASA_ID":"012"})", "12", 0},
      {R"({"GARSON":"Ali","MASA_ID":""})", "", 0},
      {R"({"GARSON":"Ali","MASA_ID":"99"})", "99", 0},
  };
  for (const auto& c : cases) {
    const Service service;
    rest_test::StoredRows db(service.database().main_path());
    const Reply reply = service.send("POST", "/Adisyon", c.body);
    EXPECT_EQ(200, reply.status) << c.body << ": " << reply.body;
    EXPECT_EQ(rest_test::kDefaultPage, reply.body) << c.body;
    EXPECT_EQ("1|Ali|1|" + std::string(c.bill_masa),
              db.value("SELECT COUNT(*) FROM T_ADISYON") + "|" +
                  db.value("SELECT GARSON FROM T_ADISYON") + "|" +
                  db.value("SELECT TURU_ID FROM T_ADISYON") + "|" +
                  db.value("SELECT MASA_ID FROM T_ADISYON"))
        << c.body;
    EXPECT_EQ(
        c.opened ? "1" : "0",
        db.value("SELECT COUNT(*) FROM T_MASA WHERE ACIK_KAPALI = 2 AND ACILIS_TARIHI IS NOT NULL"))
        << c.body;
    if (c.opened) {
      EXPECT_EQ("2", db.table(c.opened, "ACIK_KAPALI")) << c.body;
    }
  }
}

TEST(AdisyonPOST, FailureBeforeThePostWritesNothing) {
  const rest_test::Failure cases[] = {
      {R"({"GARSON":"Ali"})", "MASA_ID"},
      {R"({"MASA_ID":"3"})", "GARSON"},
      {"", "GARSON"},
      {"{", "GARSON"},
      {R"([{"GARSON":"Ali","MASA_ID":"3"}])", "Invalid class typecast"},
      {R"({"GARSON":"Ali","MASA_ID":"x"})",
       "&#39;x&#39; is not a valid integer value for field &#39;MASA_ID&#39;"},
  };
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::expect_each_fails(service, "POST", "/Adisyon", cases);
  EXPECT_EQ("0", db.value("SELECT COUNT(*) FROM T_ADISYON"));
  EXPECT_EQ("1", db.table(3, "ACIK_KAPALI"));
  // The generator was not spent either.
  EXPECT_EQ(200, service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})").status);
  EXPECT_EQ("1|1", db.value("SELECT COUNT(*) FROM T_ADISYON") + "|" +
                       db.value("SELECT ADISYON_ID FROM T_ADISYON"));
}

// The bill is stamped through the machine's date and time text; under a
// Japanese date ("2024年03月07日") or French settings it must still read back.
TEST(AdisyonPOST, StampReadsBackUnderOtherCountriesSettings) {
  for (const char* name : {"ja_JP.UTF-8", "fr_FR.UTF-8"}) {
    const Service service(TestDatabase::Contents::demo, captured_under(name));
    rest_test::StoredRows db(service.database().main_path());
    const locale::DateTime before = locale::DateTime::now();
    const Reply reply = service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})");
    const locale::DateTime after = locale::DateTime::now();
    EXPECT_EQ(200, reply.status) << name << ": " << reply.body;
    EXPECT_TRUE(db.stamped_between("T_ADISYON WHERE GARSON = 'Ali' AND MASA_ID = 3 AND TARIH",
                                   rest_test::whole_seconds(before), after))
        << name;
    EXPECT_EQ("2", db.table(3, "ACIK_KAPALI")) << name;
  }
}

// The bill and its table are stamped by the host's clock: the bill in whole
// seconds through its regional text, the table's opening time as it is.
TEST(AdisyonPOST, StampsComeFromTheHostsClock) {
  Service service;
  const locale::DateTime stamp(2024, 3, 7, 14, 5, 9, 1234);
  service.context().now = [stamp] { return stamp; };
  rest_test::StoredRows db(service.database().main_path());
  ASSERT_EQ(200, service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})").status);
  const locale::DateTime whole = rest_test::whole_seconds(stamp);
  EXPECT_TRUE(db.stamped_between("T_ADISYON WHERE MASA_ID = 3 AND TARIH", whole, whole));
  EXPECT_TRUE(db.stamped_between("T_MASA WHERE MASA_ID = 3 AND ACILIS_TARIHI", stamp, stamp));
}

// An open table gets a further bill and a later opening time; the table row
// is written back only in the two columns the bill sets.
TEST(AdisyonPOST, SecondBillOnAnOpenTableKeepsOthersWrites) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  ASSERT_EQ(200, service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})").status);
  service.execute_main("UPDATE T_MASA SET MASA_ADI = 'Pencere', TUTAR = 50 WHERE MASA_ID = 3");
  const locale::DateTime before = locale::DateTime::now();
  ASSERT_EQ(200, service.send("POST", "/Adisyon", R"({"GARSON":"Efe","MASA_ID":"3"})").status);
  EXPECT_EQ("2", db.value("SELECT COUNT(*) FROM T_ADISYON WHERE MASA_ID = 3"));
  EXPECT_EQ("Pencere|50|2", db.table(3, "MASA_ADI") + "|" + db.table(3, "TUTAR") + "|" +
                                db.table(3, "ACIK_KAPALI"));
  EXPECT_TRUE(db.stamped_between("T_MASA WHERE MASA_ID = 3 AND ACILIS_TARIHI", before,
                                 locale::DateTime::now()));
}

// The bill is committed before the table is written; a table held by another
// program fails the request there, the bill stays, and nothing is left pending.
TEST(AdisyonPOST, TableLockedByAnotherProgram) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  ASSERT_THAT(service.get("/Masa").body, HasSubstr(R"("MASA_ID":"3")"));
  db.other().hold("UPDATE T_MASA SET MASA_ADI = 'Kasa' WHERE MASA_ID = 3");
  rest_test::expect_failure(service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})"),
                            "update conflicts with concurrent update", "the locked table");
  rest_test::expect_no_pending_change("the locked table");
  db.other().release();
  EXPECT_EQ("1", db.value("SELECT COUNT(*) FROM T_ADISYON"));
  EXPECT_EQ("1", db.table(3, "ACIK_KAPALI"));
  EXPECT_EQ(200, service.send("POST", "/Adisyon", R"({"GARSON":"Ali","MASA_ID":"3"})").status);
  EXPECT_EQ("2|Salon 3", db.table(3, "ACIK_KAPALI") + "|" + db.table(3, "MASA_ADI"));
}

// The total of one bill's live lines, whatever their open code; the table is
// found by its exact text.
TEST(AdisyonPUT, TotalOfTheNamedBillsLiveLines) {
  const struct {
    std::string_view body;
    int status;
    std::string_view tutar;  // of table 3 afterwards; -1 is untouched
  } cases[] = {
      {R"({"ADISYON_ID":"1","MASA_ID":"3"})", 200, "52,5"},
      {R"({"ADISYON_ID":1,"MASA_ID":3})", 200, "52,5"},
      {R"({"MASA_ID":"3","ADISYON_ID":"2"})", 200, "100"},
      {R"({"ADISYON_ID":"7","MASA_ID":"3"})", 200, "0"},
      {R"({"ADISYON_ID":"3","MASA_ID":"3"})", 200, "0"},  // all cancelled
      {R"({"ADISYON_ID":"","MASA_ID":"3"})", 200, "0"},
      {R"({"ADISYON_ID":"1","MASA_ID":"03"})", 200, "-1"},
      {R"({"ADISYON_ID":"1","MASA_ID":"99"})", 200, "-1"},
      {R"({"ADISYON_ID":"x","MASA_ID":"3"})", 500, "-1"},
      {R"({"ADISYON_ID":"1"})", 500, "-1"},
      {R"({"MASA_ID":"3"})", 500, "-1"},
      {"", 500, "-1"},
  };
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  // Bill 1: 15 x 2, 15 x 1,5 closed, a cancelled line and one with no code.
  const char* lines[] = {"(1, 15, 1, 2, NULL, NULL)",   "(2, 15, 1, 1.5, 1, NULL)",
                         "(3, 15, 1, 4, NULL, 2)",      "(4, 15, 1, 4, NULL, NULL)",
                         "(5, 4, 2, NULL, NULL, NULL)", "(6, 15, 3, 1, NULL, 2)"};
  for (const char* values : lines)
    service.execute_main(
        "INSERT INTO T_STOK_HAREKET (SN, STOK_ID, ADISYON_ID, MIKTAR, ACIK_KAPALI, "
        "IPTAL_ID) VALUES " +
        std::string(values));
  service.execute_main("UPDATE T_STOK_HAREKET SET IPTAL_ID = NULL WHERE SN = 4");
  service.execute_main("UPDATE T_STOK_HAREKET SET SATIS_FIYATI = 100 WHERE SN = 5");
  for (const auto& c : cases) {
    service.execute_main("UPDATE T_MASA SET TUTAR = -1 WHERE MASA_ID = 3");
    const Reply reply = service.send("PUT", "/Adisyon", c.body);
    EXPECT_EQ(c.status, reply.status) << c.body << ": " << reply.body;
    EXPECT_EQ(c.tutar, db.table(3, "TUTAR")) << c.body;
    rest_test::expect_no_pending_change(c.body);
  }
  EXPECT_EQ("0", db.value("SELECT COUNT(*) FROM T_MASA WHERE TUTAR <> 0 AND MASA_ID <> 3"));
}

}  // namespace
