#include "platform/db/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class TableTest : public testing::Test {
 protected:
  void SetUp() override { locale::use_regional(locale::RegionalSettings::us_english()); }
  std::string stored(const std::string& select) { return db_.other.read(select); }

  ItemDatabase db_;
};

TEST_F(TableTest, StatementsComeFromTheTablesColumns) {
  db_.other.execute("create table T_NOKEY (A integer, B varchar(5))");
  db::Table total("qryTotal", db_.connection, db_.transaction, "T_TOTAL");
  total.open();
  const db::DatasetStatements& s = total.statements();
  EXPECT_THAT(s.select, ElementsAre("select T_TOTAL.*, RDB$DB_KEY as IBX_INTERNAL_DBKEY from "
                                    "T_TOTAL order by ITEM_ID"));
  // STATE is computed: never written.
  EXPECT_THAT(s.modify, ElementsAre("update T_TOTAL set ITEM_ID = :ITEM_ID, PRICE = :PRICE, "
                                    "QTY = :QTY where RDB$DB_KEY = :IBX_INTERNAL_DBKEY"));
  EXPECT_THAT(s.insert, ElementsAre("insert into T_TOTAL (ITEM_ID, PRICE, QTY) values "
                                    "(:ITEM_ID, :PRICE, :QTY)"));
  EXPECT_THAT(s.remove,
              ElementsAre("delete from T_TOTAL where RDB$DB_KEY = :IBX_INTERNAL_DBKEY"));

  db::Table nokey("qryNoKey", db_.connection, db_.transaction, "T_NOKEY");
  nokey.open();
  EXPECT_THAT(nokey.statements().select,
              ElementsAre("select T_NOKEY.*, RDB$DB_KEY as IBX_INTERNAL_DBKEY from T_NOKEY"));
}

// The row is found again by its row key, whatever others did to its columns;
// only what the edit set is written.
TEST_F(TableTest, EditWritesChangedColumnsByRowKey) {
  db::Table items("qryAyar", db_.connection, db_.transaction, "T_ITEM");
  items.open();
  EXPECT_EQ("3", items.field_by_name("ITEM_ID").as_string());
  db_.other.execute("update T_ITEM set ITEM_ID = 4, PRICE = 99 where ITEM_ID = 3");
  items.edit();
  items.field_by_name("NAME").set_as_string("by key");
  items.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("by key", stored("select NAME from T_ITEM where ITEM_ID = 4"));
  EXPECT_EQ("99", stored("select PRICE from T_ITEM where ITEM_ID = 4"));
}

TEST_F(TableTest, EditOnEmptyTableInsertsARow) {
  db::Table plain("qryAyar", db_.connection, db_.transaction, "T_PLAIN");
  plain.open();
  EXPECT_TRUE(plain.eof());
  EXPECT_EQ("", plain.field_by_name("NAME").as_string());
  plain.edit();
  plain.field_by_name("ITEM_ID").set_as_string("1");
  plain.field_by_name("NAME").set_as_string("first");
  plain.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("first", stored("select NAME from T_PLAIN where ITEM_ID = 1"));
}

TEST_F(TableTest, MissingTableFailsOpenWithServerMessage) {
  db::Table missing("qryAyar", db_.connection, db_.transaction, "T_AYAR");
  EXPECT_THAT([&] { missing.open(); }, ThrowsMessage<db::DatabaseError>(HasSubstr("T_AYAR")));
  EXPECT_FALSE(missing.active());
}

}  // namespace
