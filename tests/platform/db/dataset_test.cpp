#include "platform/db/dataset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/editable_dataset.h"
#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

constexpr db::FieldDef kItemFields[] = {
    {"ITEM_ID", db::FieldKind::integer, 0, true},
    {"NAME", db::FieldKind::string, 10},
    {"PRICE", db::FieldKind::floating, 0},
    {"STATE", db::FieldKind::small_integer, 0},
};

class DatasetTest : public testing::Test {
 protected:
  void SetUp() override { locale::use_regional(locale::RegionalSettings::us_english()); }

  std::string stored(const std::string& column, int id) {
    return db_.other.read("select " + column +
                          " from T_ITEM where ITEM_ID = " + std::to_string(id));
  }
  std::string current(db::Dataset& d, std::string_view column) {
    return d.field_by_name(column).as_string();
  }

  ItemDatabase db_;
  db::EditableDataset items_{"Q_Item", db_.connection, db_.transaction,
                             statements_for("T_ITEM", kItemColumns, " order by ITEM_ID")};
};

TEST_F(DatasetTest, OpenConnectsStartsAndStandsOnFirstRow) {
  items_.open();
  EXPECT_TRUE(db_.connection.connected());
  EXPECT_TRUE(db_.transaction.active());
  EXPECT_EQ(db::DatasetState::browse, items_.state());
  EXPECT_FALSE(items_.eof());
  EXPECT_EQ("3", current(items_, "item_id"));  // names compare without case
}

TEST_F(DatasetTest, DeclaredFieldsMustMatchColumns) {
  const struct {
    db::FieldDef field;
    std::string message;
  } cases[] = {
      {{"NO_SUCH", db::FieldKind::string}, "Q_Item: Field 'NO_SUCH' not found"},
      {{"NAME", db::FieldKind::integer},
       "Q_Item: Type mismatch for field 'NAME', expecting: Integer actual: String"},
      {{"QTY", db::FieldKind::string},
       "Q_Item: Type mismatch for field 'QTY', expecting: String actual: SmallInt"},
      {{"AMOUNT", db::FieldKind::floating},
       "Q_Item: Type mismatch for field 'AMOUNT', expecting: Float actual: BCD"},
      {{"STAMP", db::FieldKind::floating},
       "Q_Item: Type mismatch for field 'STAMP', expecting: Float actual: DateTime"},
  };
  for (const auto& c : cases) {
    db::EditableDataset d("Q_Item", db_.connection, db_.transaction,
                          statements_for("T_ITEM", kItemColumns), {&c.field, 1});
    EXPECT_THAT([&] { d.open(); }, ThrowsMessage<db::DatabaseError>(StrEq(c.message)))
        << c.field.column;
    EXPECT_FALSE(d.active());
  }
}

TEST_F(DatasetTest, EveryStatementIsPreparedAtOpen) {
  for (auto part : {&db::DatasetStatements::insert, &db::DatasetStatements::modify,
                    &db::DatasetStatements::remove, &db::DatasetStatements::refresh}) {
    db::DatasetStatements s = statements_for("T_ITEM", kItemColumns);
    (s.*part).back() += " and NO_SUCH_COLUMN = 1";
    if (part == &db::DatasetStatements::insert)
      s.insert = {"insert into T_ITEM (NO_SUCH_COLUMN) values (1)"};
    db::EditableDataset d("Q_Item", db_.connection, db_.transaction, s);
    EXPECT_THAT([&] { d.open(); }, ThrowsMessage<db::DatabaseError>(HasSubstr("NO_SUCH_COLUMN")));
    EXPECT_FALSE(d.active());
  }
}

TEST_F(DatasetTest, ListingLoopReadsRowsInOrderThenEof) {
  items_.open();
  std::vector<std::string> names;
  for (items_.first(); !items_.eof(); items_.next()) names.push_back(current(items_, "NAME"));
  EXPECT_THAT(names, testing::ElementsAre("three", "seven", "twelve"));
  items_.next();  // stays on the last row
  EXPECT_TRUE(items_.eof());
  EXPECT_EQ("twelve", current(items_, "NAME"));
}

TEST_F(DatasetTest, FetchAllReadsTheRestWithoutMovingTheCursor) {
  EXPECT_THROW(items_.fetch_all(), db::DatabaseError);  // closed
  items_.open();
  items_.next();
  items_.fetch_all();
  EXPECT_FALSE(items_.eof());
  EXPECT_EQ("seven", current(items_, "NAME"));
  std::vector<std::string> names;
  for (items_.first(); !items_.eof(); items_.next()) names.push_back(current(items_, "NAME"));
  EXPECT_THAT(names, testing::ElementsAre("three", "seven", "twelve"));
}

TEST_F(DatasetTest, EmptyResultIsEofAndReadsNull) {
  db_.other.execute("delete from T_ITEM");
  items_.open();
  EXPECT_TRUE(items_.eof());
  EXPECT_TRUE(items_.field_by_name("ITEM_ID").is_null());
  items_.first();
  EXPECT_TRUE(items_.eof());
}

TEST_F(DatasetTest, OpenTwiceKeepsRowsAsReadUntilCloseAndOpen) {
  items_.open();
  items_.next();
  db_.other.execute("update T_ITEM set NAME = 'changed' where ITEM_ID in (3, 7)");
  items_.open();
  EXPECT_EQ("seven", current(items_, "NAME"));  // same row, as read
  items_.first();
  EXPECT_EQ("three", current(items_, "NAME"));  // first does not query again
  items_.close();
  items_.open();
  EXPECT_EQ("changed", current(items_, "NAME"));
}

TEST_F(DatasetTest, UnknownFieldNamesDatasetAndField) {
  items_.open();
  EXPECT_THAT([&] { items_.field_by_name("NO_SUCH"); },
              ThrowsMessage<db::DatabaseError>(StrEq("Q_Item: Field 'NO_SUCH' not found")));
}

TEST_F(DatasetTest, WritesNeedEditOrInsertMode) {
  items_.open();
  const std::string message = "Q_Item: Dataset not in edit or insert mode";
  EXPECT_THAT([&] { items_.field_by_name("NAME").set_as_string("x"); },
              ThrowsMessage<db::DatabaseError>(StrEq(message)));
  EXPECT_THAT([&] { items_.post(); }, ThrowsMessage<db::DatabaseError>(StrEq(message)));
}

TEST_F(DatasetTest, EditOnEmptyDatasetInsertsARow) {
  db_.other.execute("delete from T_ITEM");
  items_.open();
  items_.edit();
  EXPECT_EQ(db::DatasetState::insert, items_.state());
  items_.field_by_name("ITEM_ID").set_as_string("40");
  items_.field_by_name("NAME").set_as_string("forty");
  items_.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("forty", stored("NAME", 40));
  EXPECT_EQ("2", stored("STATE", 40));  // the trigger's
}

TEST_F(DatasetTest, GeneratorFillsOnlyANullKey) {
  const db::GeneratorField generator{"ITEM_ID", "T_ITEM_ID_GEN", 1};
  db::EditableDataset d("Q_Item", db_.connection, db_.transaction,
                        statements_for("T_ITEM", kItemColumns), kItemFields, generator);
  d.open();
  d.insert();
  d.field_by_name("NAME").set_as_string("generated");
  d.post();
  EXPECT_EQ("1", current(d, "ITEM_ID"));
  d.insert();
  d.field_by_name("ITEM_ID").set_as_string("50");
  d.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("generated", stored("NAME", 1));
  EXPECT_EQ("1", db_.other.read("select gen_id(T_ITEM_ID_GEN, 0) from RDB$DATABASE"));
}

TEST_F(DatasetTest, RequiredFieldMustHaveAValue) {
  db::EditableDataset d("Q_Item", db_.connection, db_.transaction,
                        statements_for("T_ITEM", kItemColumns), kItemFields);
  d.open();
  d.append();
  d.field_by_name("NAME").set_as_string("no key");
  EXPECT_THAT([&] { d.post(); },
              ThrowsMessage<db::DatabaseError>(StrEq("Field 'ITEM_ID' must have a value")));
  EXPECT_EQ(db::DatasetState::insert, d.state());
  EXPECT_EQ("no key", current(d, "NAME"));
}

// The stored row is read back when the database may have put in values of its
// own: a trigger, a computed column. Otherwise the row holds what was set.
TEST_F(DatasetTest, PostReadsRowBackWhenDatabaseFillsColumns) {
  const struct {
    std::string table;
    std::vector<std::string> columns;
    std::string state_after_post;
  } cases[] = {
      {"T_ITEM", kItemColumns, "2"},
      {"T_TOTAL", {"ITEM_ID", "PRICE", "QTY"}, "10"},
      {"T_PLAIN", {"ITEM_ID", "NAME", "STATE"}, ""},
  };
  for (const auto& c : cases) {
    db::DatasetStatements s = statements_for(c.table, c.columns);
    s.refresh = {"select * from " + c.table + " where ITEM_ID = :ITEM_ID"};
    db::EditableDataset d("Q_" + c.table, db_.connection, db_.transaction, s);
    d.open();
    d.insert();
    d.field_by_name("ITEM_ID").set_as_string("90");
    if (db::Field* qty = d.find_field("QTY")) qty->set_as_string("5");
    d.post();
    EXPECT_EQ(c.state_after_post, current(d, "STATE")) << c.table;
  }
}

// Project decision: an edit writes back only what it set, so a column that
// someone else changed since the row was read keeps the other's value.
TEST_F(DatasetTest, EditWritesOnlyTheColumnsItSet) {
  items_.open();
  db_.other.execute("update T_ITEM set PRICE = 99 where ITEM_ID = 3");
  items_.edit();
  items_.field_by_name("NAME").set_as_string("renamed");
  items_.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("renamed", stored("NAME", 3));
  EXPECT_EQ("99", stored("PRICE", 3));
}

// An edit starts from the row as stored now: a value worked out from the
// old one builds on what another program wrote since the row was read.
TEST_F(DatasetTest, EditStartsFromTheRowAsStoredNow) {
  items_.open();
  db_.other.execute("update T_ITEM set QTY = 5 where ITEM_ID = 3");
  items_.edit();
  db::Field& qty = items_.field_by_name("QTY");
  EXPECT_EQ(5, qty.as_float());
  qty.set_as_float(qty.as_float() + 1);
  items_.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("6", stored("QTY", 3));
}

TEST_F(DatasetTest, EditIsKeyedByTheKeyAsRead) {
  items_.open();
  items_.edit();
  items_.field_by_name("ITEM_ID").set_as_string("30");
  items_.post();
  db_.transaction.commit_retaining();
  EXPECT_EQ("three", stored("NAME", 30));
  EXPECT_EQ("", stored("NAME", 3));

  db_.other.execute("delete from T_ITEM where ITEM_ID = 7");
  items_.next();
  items_.edit();
  items_.field_by_name("NAME").set_as_string("gone");
  EXPECT_NO_THROW(items_.post());  // meets no stored row: no error
  db_.transaction.commit_retaining();
  EXPECT_EQ("", stored("NAME", 7));
}

TEST_F(DatasetTest, CloseInInsertStateWritesNothing) {
  items_.open();
  items_.insert();
  items_.field_by_name("ITEM_ID").set_as_string("60");
  items_.close();
  items_.open();
  db_.transaction.commit_retaining();
  EXPECT_EQ("3", db_.other.read("select count(*) from T_ITEM"));
  EXPECT_EQ("3", current(items_, "ITEM_ID"));
}

TEST_F(DatasetTest, MovingEndsAPendingChange) {
  int posts = 0;
  items_.set_after_post([&](db::Dataset&) { ++posts; });
  items_.open();
  items_.edit();
  items_.next();  // nothing written: cancelled
  EXPECT_EQ(0, posts);
  items_.edit();
  items_.field_by_name("NAME").set_as_string("moved");
  items_.first();  // written: posted
  EXPECT_EQ(1, posts);
  EXPECT_EQ(db::DatasetState::browse, items_.state());
  db_.transaction.commit_retaining();
  EXPECT_EQ("moved", stored("NAME", 7));
}

TEST_F(DatasetTest, InsertStandsBeforeCurrentAppendAfterLast) {
  items_.open();
  items_.next();
  items_.insert();
  items_.field_by_name("ITEM_ID").set_as_string("5");
  items_.post();
  items_.append();
  items_.field_by_name("ITEM_ID").set_as_string("1");
  items_.post();
  std::vector<std::string> ids;
  for (items_.first(); !items_.eof(); items_.next()) ids.push_back(current(items_, "ITEM_ID"));
  EXPECT_THAT(ids, testing::ElementsAre("3", "5", "7", "12", "1"));
}

TEST_F(DatasetTest, LocateComparesTheValueAsText) {
  const struct {
    std::string column, key;
    bool found;
  } cases[] = {
      {"ITEM_ID", "7", true},
      {"ITEM_ID", "07", false},
      {"ITEM_ID", " 7", false},
      {"ITEM_ID", "+7", false},
      {"ITEM_ID", "7.0", false},
      {"ITEM_ID", "", false},
      {"ITEM_ID", "abc", false},
      {"NAME", "seven", true},
      {"NAME", "Seven", false},
      {"CODE", "C7", true},
      {"PRICE", "7.5", true},
      {"PRICE", "7.50", false},
      {"STAMP", "3/7/2024 12:30:00 PM", true},
      {"STAMP", "03/07/2024 12:30 PM", true},  // both sides in the regional format
      {"STAMP", "not a date", false},
  };
  items_.open();
  for (const auto& c : cases) {
    items_.first();
    items_.next();
    items_.next();  // on 12
    EXPECT_EQ(c.found, items_.locate(c.column, c.key)) << c.column << " '" << c.key << "'";
    EXPECT_EQ(c.found ? "7" : "12", current(items_, "ITEM_ID")) << c.column << " " << c.key;
    EXPECT_FALSE(items_.eof());
  }
}

TEST_F(DatasetTest, LocateOnEmptyDatasetFindsNothing) {
  db_.other.execute("delete from T_ITEM");
  items_.open();
  EXPECT_FALSE(items_.locate("ITEM_ID", "7"));
  EXPECT_TRUE(items_.eof());
  EXPECT_EQ(db::DatasetState::browse, items_.state());
}

TEST_F(DatasetTest, CommitRetainingKeepsDatasetOnItsRow) {
  items_.set_after_post([&](db::Dataset&) { db_.transaction.commit_retaining(); });
  items_.open();
  items_.next();
  items_.edit();
  items_.field_by_name("PRICE").set_as_string("8.25");
  items_.post();
  EXPECT_EQ("8.25", stored("PRICE", 7));  // committed by the handler
  EXPECT_TRUE(items_.active());
  EXPECT_EQ("7", current(items_, "ITEM_ID"));
  items_.next();
  EXPECT_EQ("12", current(items_, "ITEM_ID"));
}

// A request that fails mid-change leaves the change pending; the caller
// cancels it, and nothing of it is ever written.
TEST_F(DatasetTest, FailedPostIsDroppedByCancel) {
  int posts = 0;
  items_.set_after_post([&](db::Dataset&) { ++posts; });
  items_.open();
  db_.other.hold("update T_ITEM set PRICE = 1 where ITEM_ID = 3");
  items_.edit();
  items_.field_by_name("NAME").set_as_string("locked");
  EXPECT_THAT([&] { items_.post(); }, ThrowsMessage<db::DatabaseError>(
                                          HasSubstr("update conflicts with concurrent update")));
  EXPECT_EQ(db::DatasetState::edit, items_.state());
  EXPECT_EQ("locked", current(items_, "NAME"));
  EXPECT_EQ(0, posts);

  items_.cancel();
  db_.other.release();
  EXPECT_EQ("three", current(items_, "NAME"));
  items_.next();
  items_.first();
  db_.transaction.commit_retaining();
  EXPECT_EQ("three", stored("NAME", 3));
  EXPECT_EQ(0, posts);
}

TEST_F(DatasetTest, FailedInsertIsDroppedByCancel) {
  items_.open();
  items_.next();
  items_.insert();
  items_.field_by_name("ITEM_ID").set_as_string("12");  // taken
  EXPECT_THAT([&] { items_.post(); }, ThrowsMessage<db::DatabaseError>(HasSubstr("PRIMARY")));
  EXPECT_EQ(db::DatasetState::insert, items_.state());
  items_.cancel();
  EXPECT_EQ("7", current(items_, "ITEM_ID"));
  std::vector<std::string> ids;
  for (items_.first(); !items_.eof(); items_.next()) ids.push_back(current(items_, "ITEM_ID"));
  EXPECT_THAT(ids, testing::ElementsAre("3", "7", "12"));
}

}  // namespace
