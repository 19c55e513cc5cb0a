// Report datasets bound to real queries: a bill's header, found by its key or
// not, and its live lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/locale/regional_settings.h"
#include "platform/report/db_row_source.h"
#include "platform/report/report.h"
#include "tests/support/test_database.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class DbRowSourceTest : public testing::Test {
 protected:
  DbRowSourceTest() {
    locale::use_regional(locale::RegionalSettings::turkish());
    for (const char* sql :
         {"INSERT INTO T_ADISYON (ADISYON_ID, MASA_ADI, TURU_ID) VALUES (7, 'Bahçe 3', 1)",
          "INSERT INTO T_ADISYON (ADISYON_ID, MASA_ADI, TURU_ID) VALUES (8, 'Salon İç 1', 1)",
          "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ADI, MIKTAR, SATIS_FIYATI) "
          "VALUES (1, 8, 'İskender Döner', 2, 185.5)",
          "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ADI, MIKTAR, YAZDIR_CIKAN) "
          "VALUES (2, 8, 'Ayran', 3, 3)",
          "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ADI, IPTAL_ID) VALUES (3, 8, 'Künefe', "
          "2)",
          "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ADI) VALUES (4, 7, 'Lahmacun')"})
      db_.execute_main(sql);
    connection_.set_database_name(db_.main_path());
    connection_.set_params({"user_name=SYSDBA", "password=pinecrest"});
    transaction_.set_params({"read_committed", "rec_version", "nowait"});
    report_.add_dataset(header_);
    report_.add_dataset(lines_);
  }

  // Binds and prepares as the kitchen ticket does; the texts laid out.
  std::vector<std::string> kitchen_ticket(const std::string& bill) {
    bills_.open();
    const bool found = bills_.locate("ADISYON_ID", bill);
    lines_query_.param_by_name("ADISYON_ID").set_as_string(bill);
    lines_query_.open();
    header_.set_data_set(std::make_unique<report::DbRowSource>(bills_),
                         found ? report::RowScope::current_row : report::RowScope::no_row);
    lines_.set_data_set(std::make_unique<report::DbRowSource>(lines_query_));
    report_.load_from_file(std::string(TAVRIN_TEMPLATES_DIR) + "/mutfakfisi.fr3");
    report_.prepare_report(true, locale::RegionalSettings::turkish());
    std::vector<std::string> texts;
    for (const auto& page : report_.prepared_pages())
      for (const auto& text : page.texts) texts.push_back(text.text);
    return texts;
  }

  TestDatabase db_;
  db::Connection connection_{"IBDatabase1"};
  db::Transaction transaction_{"IBTransaction1", connection_};
  db::Query bills_{
      "Q_Adisyon", connection_, transaction_, {"SELECT * FROM T_ADISYON ORDER BY ADISYON_ID"}};
  db::Query lines_query_{
      "SQL",
      connection_,
      transaction_,
      {"SELECT * FROM T_STOK_HAREKET WHERE ADISYON_ID = :ADISYON_ID", "AND IPTAL_ID = 1 "}};
  report::ReportDataset header_{"ds_Dataset1"};
  report::ReportDataset lines_{"ds_Dataset2"};
  report::Report report_;
};

TEST_F(DbRowSourceTest, KitchenTicketReadsTheBillAndItsLinesLeftToSend) {
  const auto texts = kitchen_ticket("8");
  EXPECT_THAT(texts, Contains("Salon İç 1"));
  EXPECT_THAT(texts, Contains("İskender Döner"));
  EXPECT_THAT(texts, Contains("2")) << "its quantity left to send";
  EXPECT_THAT(texts, Not(Contains("Ayran"))) << "all sent before";
  EXPECT_THAT(texts, Not(Contains("Künefe"))) << "cancelled";
  EXPECT_THAT(texts, Not(Contains("Lahmacun"))) << "another bill's";
  // Printing leaves both open, the header on its bill.
  ASSERT_TRUE(bills_.active());
  EXPECT_TRUE(lines_query_.active());
  EXPECT_EQ("Salon İç 1", bills_.field_by_name("MASA_ADI").as_string());
}

TEST_F(DbRowSourceTest, BillNotFoundGivesEmptyHeaderNeverAnotherBills) {
  const auto texts = kitchen_ticket("99");
  EXPECT_THAT(texts, Not(Contains(HasSubstr("Bahçe"))));
  EXPECT_THAT(texts, Not(Contains(HasSubstr("Salon"))));
}

}  // namespace
