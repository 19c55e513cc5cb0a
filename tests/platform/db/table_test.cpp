#include "platform/db/table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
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
  EXPECT_THAT(s.remove, ElementsAre("delete from T_TOTAL where RDB$DB_KEY = :IBX_INTERNAL_DBKEY"));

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

// Settings kept as the system keeps T_AYAR: the key comes from a generator
// by trigger, so a new row's key is known only to the server.
class NewRowTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    db_.other.execute("create generator T_SETTING_GEN");
    db_.other.execute(
        "create table T_SETTING (SETTING_ID integer not null primary key, "
        "NAME varchar(10), VAL varchar(10))");
    db_.other.execute(
        "create trigger T_SETTING_BI for T_SETTING before insert as begin "
        "if (new.SETTING_ID is null) then new.SETTING_ID = gen_id(T_SETTING_GEN, 1); end");
  }
  void set_and_post(db::Table& t, std::string_view column, std::string_view text) {
    t.edit();
    t.field_by_name(column).set_as_string(text);
    t.post();
  }
};

// The row is edited right after its insert, with no reopen between: the
// second write must reach the row the first one made.
TEST_F(NewRowTest, InsertedRowIsEditedInPlace) {
  const struct {
    std::string_view how;
    int rows_before;
    void (db::Dataset::*begin)();
  } cases[] = {
      {"edit on an empty table", 0, &db::Dataset::edit},
      {"append after a row", 1, &db::Dataset::append},
      {"insert before a row", 1, &db::Dataset::insert},
  };
  for (const auto& c : cases) {
    db_.other.execute("delete from T_SETTING");
    if (c.rows_before > 0)
      db_.other.execute("insert into T_SETTING (NAME, VAL) values ('old', 'kept')");
    db::Table settings("qryAyar", db_.connection, db_.transaction, "T_SETTING");
    settings.open();
    (settings.*c.begin)();
    settings.field_by_name("NAME").set_as_string("new");
    set_and_post(settings, "VAL", "first");
    set_and_post(settings, "VAL", "second");
    db_.transaction.commit_retaining();

    EXPECT_EQ(std::to_string(c.rows_before + 1), stored("select count(*) from T_SETTING")) << c.how;
    EXPECT_EQ("second", stored("select VAL from T_SETTING where NAME = 'new'")) << c.how;
    EXPECT_EQ(c.rows_before > 0 ? "kept" : "",
              stored("select VAL from T_SETTING where NAME = 'old'"))
        << c.how;
    settings.close();
    settings.open();
    ASSERT_TRUE(settings.locate("NAME", "new")) << c.how;
    EXPECT_EQ("second", settings.field_by_name("VAL").as_string()) << c.how;
  }
}

// A view whose trigger does the insert gives back no row key: an edit of that
// row would update nothing, so it is refused instead.
TEST_F(NewRowTest, RowWithoutKeyRefusesEdit) {
  db_.other.execute("create view V_SETTING (NAME, VAL) as select NAME, VAL from T_SETTING");
  db_.other.execute(
      "create trigger V_SETTING_BI for V_SETTING before insert as begin "
      "insert into T_SETTING (NAME, VAL) values (new.NAME, new.VAL); end");
  db::Table settings("qryAyar", db_.connection, db_.transaction, "V_SETTING");
  settings.open();
  set_and_post(settings, "VAL", "first");
  EXPECT_THAT([&] { settings.edit(); },
              ThrowsMessage<db::DatabaseError>(
                  StrEq("qryAyar: The row has no row key to be written back by; reopen the table "
                        "to edit it")));
  EXPECT_EQ(db::DatasetState::browse, settings.state());

  settings.close();
  settings.open();
  set_and_post(settings, "VAL", "second");
  db_.transaction.commit_retaining();
  EXPECT_EQ("second", stored("select VAL from T_SETTING"));
}

TEST_F(TableTest, MissingTableFailsOpenWithServerMessage) {
  db::Table missing("qryAyar", db_.connection, db_.transaction, "T_AYAR");
  EXPECT_THAT([&] { missing.open(); }, ThrowsMessage<db::DatabaseError>(HasSubstr("T_AYAR")));
  EXPECT_FALSE(missing.active());
}

}  // namespace
