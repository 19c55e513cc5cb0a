#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

using rest_test::Reply;
using rest_test::Service;

// A body short of a key, or one a column refuses, adds no line, and the
// generator is not spent: the next line is still number 1.
TEST(AdisyonHareketPOST, FailedInsertWritesNothing) {
  const rest_test::Failure cases[] = {
      {R"({"STOK_ID":"4","ADISYON_ID":"1"})", "GARSON"},
      {R"({"STOK_ID":"4","GARSON":"Ali"})", "ADISYON_ID"},
      {R"({"ADISYON_ID":"1","GARSON":"Ali"})", "STOK_ID"},
      {"", "STOK_ID"},
      {R"([{"STOK_ID":"4","ADISYON_ID":"1","GARSON":"Ali"}])", "Invalid class typecast"},
      {R"({"STOK_ID":"x","ADISYON_ID":"1","GARSON":"Ali"})",
       "&#39;x&#39; is not a valid integer value for field &#39;STOK_ID&#39;"},
  };
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::expect_each_fails(service, "POST", "/AdisyonHareket", cases);
  EXPECT_EQ("0", db.value("SELECT COUNT(*) FROM T_STOK_HAREKET"));
  const Reply reply =
      service.send("POST", "/AdisyonHareket", R"({"STOK_ID":4,"ADISYON_ID":1,"GARSON":"Ali"})");
  EXPECT_EQ("1", reply.body);
  EXPECT_EQ("4|1|Ali|İskender|320",
            db.line_row(1, {"STOK_ID", "ADISYON_ID", "GARSON", "STOK_ADI", "ARA_TUTAR"}));
  EXPECT_EQ("1", db.value("SELECT COUNT(*) FROM T_STOK_HAREKET"));
}

// "IPTAL_ID" cancels only as the exact text "2"; quantity and note are set
// in every case, in the same post.
TEST(AdisyonHareketPUT, ChangesAndCancelsByExactText) {
  const struct {
    std::string_view body;  // "%" stands for the line's SN
    int status;
    std::string_view after;  // IPTAL_ID|I_KULLANICI|MIKTAR|MUTFAK_ACIKLAMA|TARIH set
  } cases[] = {
      {R"({"SN":"%","IPTAL_ID":"2","GARSON":"Can","MIKTAR":"3","MUTFAK_ACIKLAMA":"yeni"})", 200,
       "2|Can|3|yeni|set"},
      {R"({"SN":%,"IPTAL_ID":2,"GARSON":"Can","MIKTAR":3,"MUTFAK_ACIKLAMA":"yeni"})", 200,
       "2|Can|3|yeni|set"},
      {R"({"SN":"%","IPTAL_ID":"1","MIKTAR":"0,5","MUTFAK_ACIKLAMA":"yeni"})", 200, "1||0,5|yeni|"},
      {R"({"SN":"%","IPTAL_ID":"02","MIKTAR":"3","MUTFAK_ACIKLAMA":"yeni"})", 200, "1||3|yeni|"},
      {R"({"SN":"%","IPTAL_ID":"","MIKTAR":"","MUTFAK_ACIKLAMA":""})", 200, "1||||"},
      {R"({"SN":"0%","IPTAL_ID":"1","MIKTAR":"3","MUTFAK_ACIKLAMA":"yeni"})", 200, "1||2|eski|"},
      // Short of a key, or a quantity in the wrong notation: the line stays as stored.
      {R"({"SN":"%","IPTAL_ID":"2","MIKTAR":"3","MUTFAK_ACIKLAMA":"yeni"})", 500, "1||2|eski|"},
      {R"({"SN":"%","IPTAL_ID":"2","GARSON":"Can","MUTFAK_ACIKLAMA":"yeni"})", 500, "1||2|eski|"},
      {R"({"SN":"%","IPTAL_ID":"2","GARSON":"Can","MIKTAR":"3"})", 500, "1||2|eski|"},
      {R"({"SN":"%","IPTAL_ID":"1","MIKTAR":"3.5","MUTFAK_ACIKLAMA":"yeni"})", 500, "1||2|eski|"},
      {R"({"IPTAL_ID":"1","MIKTAR":"3","MUTFAK_ACIKLAMA":"yeni"})", 500, "1||2|eski|"},
  };
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  int sn = 10;
  for (std::size_t i = 0; i < std::size(cases); ++i) rest_test::add_line(service, sn++, "2");
  sn = 10;
  for (const auto& c : cases) {
    const std::string body = rest_test::with_sn(c.body, sn);
    const Reply reply = service.send("PUT", "/AdisyonHareket", body);
    EXPECT_EQ(c.status, reply.status) << body << ": " << reply.body;
    EXPECT_EQ(c.after, db.line_row(sn, {"IPTAL_ID", "I_KULLANICI", "MIKTAR", "MUTFAK_ACIKLAMA",
                                        "IIF(TARIH IS NULL, '', 'set')"}))
        << body;
    rest_test::expect_no_pending_change(body);
    ++sn;
  }
}

// A cancelled line stays among the dataset's rows until the next listing:
// "1" does not make it live again, and another program's writes stay.
TEST(AdisyonHareketPUT, CancelledLineStaysCancelledAndOthersWritesStay) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 1, "2");
  ASSERT_EQ(
      200,
      service
          .send("PUT", "/AdisyonHareket",
                R"({"SN":"1","IPTAL_ID":"2","GARSON":"Can","MIKTAR":"2","MUTFAK_ACIKLAMA":""})")
          .status);
  service.execute_main("UPDATE T_STOK_HAREKET SET YAZDIR_CIKAN = 2, GARSON = 'Efe' WHERE SN = 1");
  EXPECT_EQ(200, service
                     .send("PUT", "/AdisyonHareket",
                           R"({"SN":"1","IPTAL_ID":"1","MIKTAR":"4","MUTFAK_ACIKLAMA":"x"})")
                     .status);
  EXPECT_EQ("2|Can|4|x|2|Efe", db.line_row(1, {"IPTAL_ID", "I_KULLANICI", "MIKTAR",
                                               "MUTFAK_ACIKLAMA", "YAZDIR_CIKAN", "GARSON"}));
  EXPECT_EQ("[]", service.get("/AdisyonHareket").body);
}

// A failed change is dropped: moving on to another line must not post it.
TEST(AdisyonHareketPUT, FailedChangeIsNeverPostedLater) {
  const Service service;
  rest_test::StoredRows db(service.database().main_path());
  rest_test::add_line(service, 11, "2");
  rest_test::add_line(service, 12, "2");
  EXPECT_EQ(
      500,
      service.send("PUT", "/AdisyonHareket", R"({"SN":"11","IPTAL_ID":"1","MIKTAR":"5"})").status);
  EXPECT_EQ(200, service.send("PUT", "/Miktar", R"({"SN":"12","ID":"1"})").status);
  EXPECT_EQ(
      200,
      service.send("POST", "/AdisyonHareket", R"({"STOK_ID":"4","ADISYON_ID":"1","GARSON":"Ali"})")
          .status);
  EXPECT_EQ("2", db.line(11, "MIKTAR"));
  EXPECT_EQ("3", db.line(12, "MIKTAR"));
}

}  // namespace
