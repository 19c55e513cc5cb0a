#include "platform/db/pending_change.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ibase.h>

#include <string>
#include <vector>

#include "platform/db/column.h"
#include "platform/db/messages.h"
#include "platform/db/statement.h"
#include "platform/db/statement_cache.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr std::size_t kId = 0, kName = 1, kState = 2;
const std::string kInsert =
    "insert into T_ITEM (ITEM_ID, NAME, STATE) values (:ITEM_ID, :NAME, :STATE) returning STATE";
const std::string kModify =
    "update T_ITEM set\n  ITEM_ID = :ITEM_ID,\n  NAME = :NAME,\n  STATE = :STATE\nwhere\n  "
    "ITEM_ID = :OLD_ITEM_ID";

db::Value id(std::int64_t v) { return v; }
db::Value text(std::string v) { return v; }

class PendingChangeTest : public testing::Test {
 protected:
  PendingChangeTest() {
    locale::use_regional(locale::RegionalSettings::us_english());
    db_.transaction.start();
    columns_ = cache_.prepare("select ITEM_ID, NAME, STATE from T_ITEM").statement->columns();
  }

  // The row as another program reads it once this one has committed.
  std::string stored(int item) {
    db_.transaction.commit_retaining();
    return db_.other.read(
        "select ITEM_ID || ' ' || NAME || ' ' || STATE from T_ITEM where ITEM_ID = " +
        std::to_string(item));
  }

  ItemDatabase db_;
  db::StatementCache cache_{db_.connection, db_.transaction};
  std::vector<db::Column> columns_;
  db::PendingChange change_{cache_, columns_};
};

TEST_F(PendingChangeTest, InsertWritesItsValuesAndTakesWhatTheServerFilledIn) {
  change_.begin_insert(2);
  EXPECT_TRUE(change_.inserting());
  EXPECT_EQ(2u, change_.insert_at());
  change_.write(kId, id(20));
  change_.write(kName, text("twenty"));
  const db::Row row = change_.post_insert(kInsert);
  EXPECT_EQ((db::Row{id(20), text("twenty"), id(2)}), row);  // STATE from the trigger
  EXPECT_FALSE(change_.active());
  EXPECT_EQ("20 twenty 2", stored(20));
}

// Another program set STATE of row 7 to 5 after this one read the row: an
// edit writes back only what it wrote, keyed by the row as read.
TEST_F(PendingChangeTest, EditWritesOnlyTheColumnsItWrote) {
  const db::Row as_read = {id(7), text("seven"), id(1)};
  const struct {
    std::string edit;
    std::vector<std::pair<std::size_t, db::Value>> writes;
    int item;
    std::string stored;
  } cases[] = {
      {"one column", {{kName, text("SEVEN")}}, 7, "7 SEVEN 5"},
      {"the key, found by its old value", {{kId, id(8)}, {kName, text("eight")}}, 8, "8 eight 5"},
      {"nothing: no statement runs", {}, 7, "7 seven 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    db_.other.execute("delete from T_ITEM where ITEM_ID in (7, 8)");
    db_.other.execute("insert into T_ITEM (ITEM_ID, NAME, STATE) values (7, 'seven', 5)");
    change_.begin_edit(as_read);
    EXPECT_TRUE(change_.editing());
    db::Row expected = as_read;
    for (const auto& [column, value] : c.writes) {
      change_.write(column, value);
      expected[column] = value;
    }
    EXPECT_EQ(expected, change_.post_edit(kModify, as_read));
    EXPECT_FALSE(change_.active());
    EXPECT_EQ(c.stored, stored(c.item));
  }
}

TEST_F(PendingChangeTest, RefusedPostKeepsTheChangeToMendAndPostAgain) {
  change_.begin_insert(0);
  change_.write(kId, id(3));  // taken
  change_.write(kName, text("again"));
  try {
    change_.post_insert(kInsert);
    ADD_FAILURE() << "a taken key was posted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(isc_unique_key_violation, e.code()) << e.what();
  }
  ASSERT_TRUE(change_.inserting());
  EXPECT_EQ(text("again"), change_.value(kName));

  change_.write(kName, text(std::string(40000, 'x')));
  change_.write(kId, id(4));
  EXPECT_THAT([&] { change_.post_insert(kInsert); },
              ThrowsMessage<db::DatabaseError>(
                  StrEq("The value of field 'NAME' is 40000 bytes long; at most 32767 bytes can "
                        "be passed to the database")));
  ASSERT_TRUE(change_.inserting());

  change_.write(kName, text("four"));
  change_.post_insert(kInsert);
  EXPECT_EQ("4 four 2", stored(4));
}

TEST_F(PendingChangeTest, CancelWritesNothing) {
  change_.begin_edit({id(7), text("seven"), id(1)});
  change_.write(kName, text("gone"));
  EXPECT_TRUE(change_.any_written());
  change_.cancel();
  EXPECT_FALSE(change_.active());
  EXPECT_EQ("7 seven 1", stored(7));
}

}  // namespace
