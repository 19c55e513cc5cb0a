#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"

namespace {

using rest_test::kJsonType;
using rest_test::Reply;
using rest_test::Service;

constexpr std::string_view kMidnight = "CAST(CURRENT_DATE AS TIMESTAMP)";

class AdisyonListingTest : public testing::Test {
 protected:
  void add_bill(int id, std::string_view tarih, std::string_view garson,
                std::string_view codes = "2, 1, 1") const {
    service_.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, MASA_ID, TARIH, GARSON, ACIK_KAPALI, IPTAL_ID, "
        "TURU_ID) "
        "VALUES (" +
        std::to_string(id) + ", " + std::to_string(id * 10) + ", " + std::string(tarih) + ", " +
        std::string(garson) + ", " + std::string(codes) + ")");
  }

  Service service_{TestDatabase::Contents::schema};
};

TEST_F(AdisyonListingTest, NothingOpenGivesEmptyArrays) {
  for (std::string_view path : {"/Adisyon", "/AdisyonHareket"}) {
    const Reply reply = service_.get(path);
    EXPECT_EQ(200, reply.status) << path;
    EXPECT_EQ(kJsonType, reply.content_type) << path;
    EXPECT_EQ("[]", reply.body) << path;
  }
}

// The waiter comes first only for a bill stamped today at exactly midnight.
TEST_F(AdisyonListingTest, WaiterOnlyForABillOfTodayAtMidnight) {
  const std::string midnight(kMidnight);
  add_bill(1, midnight, "'Ayşe'");
  add_bill(2, "DATEADD(1 SECOND TO " + midnight + ")", "'Ali'");
  add_bill(3, "DATEADD(-1 DAY TO " + midnight + ")", "'Ali'");
  add_bill(4, "NULL", "'Ali'");
  add_bill(5, midnight, "NULL");
  add_bill(6, midnight, "'Ali'", "2, 1, 2");  // another kind of bill
  add_bill(7, midnight, "'Ali'", "1, 1, 1");  // closed
  add_bill(8, midnight, "'Ali'", "2, 2, 1");  // cancelled
  EXPECT_EQ(R"([{"GARSON":"Ay\u015Fe","ADISYON_ID":"1","MASA_ID":"10"},)"
            R"({"ADISYON_ID":"2","MASA_ID":"20"},)"
            R"({"ADISYON_ID":"3","MASA_ID":"30"},)"
            R"({"ADISYON_ID":"4","MASA_ID":"40"},)"
            R"({"GARSON":"","ADISYON_ID":"5","MASA_ID":"50"}])",
            service_.get("/Adisyon").body);
}

TEST_F(AdisyonListingTest, OpenLinesOfEveryBillInLineOrder) {
  service_.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, MIKTAR, STOK_ID, STOK_KODU, STOK_ADI, "
      "SATIS_FIYATI, MUTFAK_ACIKLAMA, GARSON) "
      "VALUES (5, 1, 2.5, 7, 'K1', 'Künefe', 12.5, 'az şekerli \"sıcak\"', 'Ali')");
  service_.execute_main("INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID) VALUES (2, 9)");
  service_.execute_main("INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, IPTAL_ID) VALUES (3, 1, 2)");
  service_.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, ACIK_KAPALI) VALUES (4, 1, 1)");
  EXPECT_EQ(R"([{"SN":"2","ADISYON_ID":"9","MIKTAR":"1","STOK_ID":"","STOK_KODU":"","STOK_ADI":"",)"
            R"("SATIS_FIYATI":"0,00\u20BA","MUTFAK_ACIKLAMA":"","IPTAL_ID":"1","GARSON":""},)"
            R"({"SN":"5","ADISYON_ID":"1","MIKTAR":"2,5","STOK_ID":"7","STOK_KODU":"K1",)"
            R"("STOK_ADI":"K\u00FCnefe","SATIS_FIYATI":"12,50\u20BA",)"
            R"("MUTFAK_ACIKLAMA":"az \u015Fekerli \"s\u0131cak\"","IPTAL_ID":"1","GARSON":"Ali"}])",
            service_.get("/AdisyonHareket").body);
}

TEST_F(AdisyonListingTest, LineCommittedByAnotherProgramShowsInTheNextListing) {
  ASSERT_EQ("[]", service_.get("/AdisyonHareket").body);
  service_.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, SATIS_FIYATI) VALUES (1, 1, 3)");
  service_.execute_main("UPDATE T_STOK_HAREKET SET SATIS_FIYATI = NULL WHERE SN = 1");
  EXPECT_EQ(R"([{"SN":"1","ADISYON_ID":"1","MIKTAR":"1","STOK_ID":"","STOK_KODU":"","STOK_ADI":"",)"
            R"("SATIS_FIYATI":"0,00\u20BA","MUTFAK_ACIKLAMA":"","IPTAL_ID":"1","GARSON":""}])",
            service_.get("/AdisyonHareket").body);
}

}  // namespace
