#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/locale/date_time.h"
#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

using locale::DateTime;
using rest_test::Reply;
using testing::HasSubstr;

void expect_served(const Reply& reply, std::string_view step) {
  EXPECT_EQ(200, reply.status) << step << ": " << reply.body;
  EXPECT_EQ(rest_test::kDefaultPage, reply.body) << step;
}

// One waiter's evening on the demo restaurant, every step checked in the
// database itself.
TEST(WaiterEvening, OpensABillAddsChangesCancelsAndTotals) {
  const rest_test::Service service;  // Turkish settings
  rest_test::StoredRows db(service.database().main_path());
  ASSERT_THAT(
      service.get("/Masa").body,
      HasSubstr(R"({"MASA_ID":"3","MASA_ADI":"Salon 3","ACIK_KAPALI":"1","TUTAR":"0,00\u20BA"})"));

  // A bill on table 3.
  const DateTime before = DateTime::now();
  expect_served(service.send("POST", "/Adisyon", R"({"GARSON":"Ayşe","MASA_ID":"3"})"), "open");
  const DateTime after = DateTime::now();
  EXPECT_EQ("1", db.value("SELECT COUNT(*) FROM T_ADISYON WHERE ADISYON_ID = 1 AND GARSON = 'Ayşe' "
                          "AND MASA_ID = 3 AND TURU_ID = 1 AND ACIK_KAPALI = 2 AND IPTAL_ID = 1"));
  // The bill's time went through its regional text: whole seconds.
  EXPECT_TRUE(db.stamped_between("T_ADISYON WHERE TARIH", rest_test::whole_seconds(before), after));
  EXPECT_EQ("0", db.value("SELECT EXTRACT(MILLISECOND FROM TARIH) FROM T_ADISYON"));
  EXPECT_EQ("2", db.table(3, "ACIK_KAPALI"));
  EXPECT_TRUE(db.stamped_between("T_MASA WHERE MASA_ID = 3 AND ACILIS_TARIHI", before, after));
  EXPECT_EQ("1", db.value("SELECT COUNT(*) FROM T_MASA WHERE ACIK_KAPALI = 2"));
  EXPECT_THAT(service.get("/Adisyon").body, HasSubstr(R"("ADISYON_ID":"1","MASA_ID":"3"})"));

  // Three lines; the database names and prices them.
  for (const auto& [stok, sn] : {std::pair{"4", "1"}, {"15", "2"}, {"12", "3"}}) {
    const Reply reply = service.send(
        "POST", "/AdisyonHareket",
        R"({"STOK_ID":")" + std::string(stok) + R"(","ADISYON_ID":"1","GARSON":"Ayşe"})");
    EXPECT_EQ(200, reply.status) << stok;
    EXPECT_EQ("application/text; charset=UTF8", reply.content_type) << stok;
    EXPECT_EQ(sn, reply.body) << stok;
  }
  EXPECT_EQ("Çay", db.line(2, "STOK_ADI"));
  EXPECT_EQ("ICE01", db.line(2, "STOK_KODU"));
  EXPECT_EQ("15", db.line(2, "SATIS_FIYATI"));
  EXPECT_EQ("1", db.line(2, "MIKTAR"));
  EXPECT_EQ("Ayşe", db.line(2, "GARSON"));
  EXPECT_EQ("", db.line(2, "MASA_ID"));
  EXPECT_EQ("", db.line(2, "TARIH"));

  // Tea up twice and down once.
  expect_served(service.send("PUT", "/Miktar", R"({"SN":"2","ID":"1"})"), "up");
  expect_served(service.send("PUT", "/Miktar", R"({"SN":2,"ID":1})"), "up again");
  EXPECT_EQ("3", db.line(2, "MIKTAR"));
  EXPECT_EQ("", db.line(2, "E_KULLANICI"));
  EXPECT_EQ("", db.line(2, "TARIH"));
  const DateTime down = DateTime::now();
  expect_served(service.send("PUT", "/Miktar", R"({"SN":"2","ID":"2","GARSON":"Ahmet"})"), "down");
  EXPECT_EQ("2", db.line(2, "MIKTAR"));
  EXPECT_EQ("Ahmet", db.line(2, "E_KULLANICI"));
  EXPECT_TRUE(db.stamped_between("T_STOK_HAREKET WHERE SN = 2 AND TARIH", down, DateTime::now()));

  // Two and a half künefe with a note, in Turkish notation only.
  expect_served(
      service.send("PUT", "/AdisyonHareket",
                   R"({"SN":"3","IPTAL_ID":"1","MIKTAR":"2,5","MUTFAK_ACIKLAMA":"az şekerli"})"),
      "change");
  EXPECT_EQ("2,5", db.line(3, "MIKTAR"));
  EXPECT_EQ("az şekerli", db.line(3, "MUTFAK_ACIKLAMA"));
  rest_test::expect_failure(
      service.send("PUT", "/AdisyonHareket",
                   R"({"SN":"3","IPTAL_ID":"1","MIKTAR":"2.5","MUTFAK_ACIKLAMA":"sıcak"})"),
      "&#39;2.5&#39; is not a valid floating point value for field &#39;MIKTAR&#39;", "2.5");
  EXPECT_EQ("2,5", db.line(3, "MIKTAR"));
  EXPECT_EQ("az şekerli", db.line(3, "MUTFAK_ACIKLAMA"));

  // The İskender goes back.
  const DateTime cancel = DateTime::now();
  expect_served(
      service.send(
          "PUT", "/AdisyonHareket",
          R"({"SN":"1","IPTAL_ID":"2","GARSON":"Ayşe","MIKTAR":"1","MUTFAK_ACIKLAMA":""})"),
      "cancel");
  EXPECT_EQ("2", db.line(1, "IPTAL_ID"));
  EXPECT_EQ("Ayşe", db.line(1, "I_KULLANICI"));
  EXPECT_TRUE(db.stamped_between("T_STOK_HAREKET WHERE SN = 1 AND TARIH", cancel, DateTime::now()));

  // Two teas and two and a half künefe; the cancelled İskender counts no more.
  expect_served(service.send("PUT", "/Adisyon", R"({"ADISYON_ID":"1","MASA_ID":"3"})"), "total");
  EXPECT_EQ("405", db.table(3, "TUTAR"));
  EXPECT_THAT(
      service.get("/Masa").body,
      HasSubstr(
          R"({"MASA_ID":"3","MASA_ADI":"Salon 3","ACIK_KAPALI":"2","TUTAR":"405,00\u20BA"})"));

  const Reply lines = service.get("/AdisyonHareket");
  EXPECT_EQ(rest_test::kJsonType, lines.content_type);
  EXPECT_EQ(
      R"([{"SN":"2","ADISYON_ID":"1","MIKTAR":"2","STOK_ID":"15","STOK_KODU":"ICE01",)"
      R"("STOK_ADI":"\u00C7ay","SATIS_FIYATI":"15,00\u20BA","MUTFAK_ACIKLAMA":"","IPTAL_ID":"1",)"
      R"("GARSON":"Ay\u015Fe"},)"
      R"({"SN":"3","ADISYON_ID":"1","MIKTAR":"2,5","STOK_ID":"12","STOK_KODU":"TTL01",)"
      R"("STOK_ADI":"K\u00FCnefe","SATIS_FIYATI":"150,00\u20BA","MUTFAK_ACIKLAMA":"az \u015Fekerli",)"
      R"("IPTAL_ID":"1","GARSON":"Ay\u015Fe"}])",
      lines.body);
}

}  // namespace
