#include <gtest/gtest.h>

#include <string_view>

#include "tests/rest/service_fixture.h"

namespace {

using rest_test::kJsonType;
using rest_test::Reply;
using rest_test::Service;

class CatalogueListingTest : public testing::Test {
 protected:
  Service service_{TestDatabase::Contents::schema};
};

TEST_F(CatalogueListingTest, EmptyTablesGiveEmptyArrays) {
  for (std::string_view path : {"/Stok", "/grup", "/Garson"}) {
    const Reply reply = service_.get(path);
    EXPECT_EQ(kJsonType, reply.content_type) << path;
    EXPECT_EQ("[]", reply.body) << path;
  }
}

TEST_F(CatalogueListingTest, ProductsInDisplayOrderWithPriceAsAmount) {
  service_.execute_main(
      "INSERT INTO T_STOK (STOK_ID, STOK_KODU, STOK_ADI, SATIS_FIYATI, GRUBU_ID, SIRA_NO) "
      "VALUES (1, 'K1', 'Künefe', 1234.5, 4, 9)");
  service_.execute_main("INSERT INTO T_STOK (STOK_ID, SIRA_NO) VALUES (2, 3)");
  service_.execute_main(
      "INSERT INTO T_STOK (STOK_ID, STOK_KODU, STOK_ADI, SATIS_FIYATI, GRUBU_ID, SIRA_NO) "
      "VALUES (3, 'C1', 'Çay', 15, 5, 5)");
  EXPECT_EQ(
      R"([{"STOK_ID":"2","STOK_KODU":"","STOK_ADI":"","SATIS_FIYATI":"0,00\u20BA","GRUBU_ID":""},)"
      R"({"STOK_ID":"3","STOK_KODU":"C1","STOK_ADI":"\u00C7ay","SATIS_FIYATI":"15,00\u20BA","GRUBU_ID":"5"},)"
      R"({"STOK_ID":"1","STOK_KODU":"K1","STOK_ADI":"K\u00FCnefe","SATIS_FIYATI":"1.234,50\u20BA","GRUBU_ID":"4"}])",
      service_.get("/Stok").body);
}

TEST_F(CatalogueListingTest, GroupsInDisplayOrderAndWaiters) {
  service_.execute_main("INSERT INTO T_GRUBU (GRUBU_ID, GRUBU, SIRA_NO) VALUES (1, 'Tatlılar', 2)");
  service_.execute_main("INSERT INTO T_GRUBU (GRUBU_ID, SIRA_NO) VALUES (2, 1)");
  service_.execute_main("INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (7, 'Ayşe')");
  service_.execute_main("INSERT INTO T_GARSON (GARSON_ID) VALUES (8)");
  EXPECT_EQ(R"([{"GRUBU_ID":"2","GRUBU":"","SIRA_NO":"1"},)"
            R"({"GRUBU_ID":"1","GRUBU":"Tatl\u0131lar","SIRA_NO":"2"}])",
            service_.get("/grup").body);
  EXPECT_EQ(R"([{"GARSON_ID":"7","GARSON":"Ay\u015Fe"},{"GARSON_ID":"8","GARSON":""}])",
            service_.get("/Garson").body);
}

TEST_F(CatalogueListingTest, ListingShowsWhatAnotherProgramCommittedSince) {
  service_.execute_main("INSERT INTO T_STOK (STOK_ID, SATIS_FIYATI, SIRA_NO) VALUES (1, 10, 1)");
  ASSERT_EQ(
      R"([{"STOK_ID":"1","STOK_KODU":"","STOK_ADI":"","SATIS_FIYATI":"10,00\u20BA","GRUBU_ID":""}])",
      service_.get("/Stok").body);
  service_.execute_main("UPDATE T_STOK SET SATIS_FIYATI = 12.5 WHERE STOK_ID = 1");
  service_.execute_main("INSERT INTO T_STOK (STOK_ID, SATIS_FIYATI, SIRA_NO) VALUES (2, -3, 2)");
  EXPECT_EQ(
      R"([{"STOK_ID":"1","STOK_KODU":"","STOK_ADI":"","SATIS_FIYATI":"12,50\u20BA","GRUBU_ID":""},)"
      R"({"STOK_ID":"2","STOK_KODU":"","STOK_ADI":"","SATIS_FIYATI":"-3,00\u20BA","GRUBU_ID":""}])",
      service_.get("/Stok").body);
}

}  // namespace
