#include "platform/db/statement_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ibase.h>

#include <string>

#include "platform/db/column.h"
#include "platform/db/messages.h"
#include "platform/db/statement.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

class StatementCacheTest : public testing::Test {
 protected:
  StatementCacheTest() {
    locale::use_regional(locale::RegionalSettings::us_english());
    db_.transaction.start();
  }

  std::size_t width(const std::string& text) {
    return cache_.prepare(text).statement->columns().size();
  }

  ItemDatabase db_;
  db::StatementCache cache_{db_.connection, db_.transaction};
};

// A kept statement describes the table as it was when prepared; only a
// forgotten one sees what another program changed since.
TEST_F(StatementCacheTest, KeepsEachTextUntilForgotten) {
  const std::string plain = "select * from T_PLAIN";
  db::CachedStatement& first = cache_.prepare(plain);
  EXPECT_EQ(3u, width(plain));
  db_.other.execute("alter table T_PLAIN add NOTE varchar(5)");
  EXPECT_EQ(&first, &cache_.prepare(plain));
  EXPECT_EQ(3u, width(plain));
  cache_.forget_all();
  EXPECT_EQ(4u, width(plain));
}

TEST_F(StatementCacheTest, ForgettingAllButTheSelectLeavesItsCursorReading) {
  const std::string plain = "select * from T_PLAIN";
  db::CachedStatement& select = cache_.prepare_select("select ITEM_ID from T_ITEM order by 1");
  cache_.prepare(plain);
  cache_.set_all_prepared();
  cache_.run(select, {}, db::kParamTooLong);
  db::Row row;
  ASSERT_TRUE(select.statement->fetch(row));
  EXPECT_EQ(db::Value(std::int64_t{3}), row[0]);

  db_.other.execute("alter table T_PLAIN add NOTE varchar(5)");
  cache_.forget_all_but_select();
  EXPECT_FALSE(cache_.all_prepared());
  EXPECT_EQ("select ITEM_ID from T_ITEM order by 1", cache_.select_text());
  ASSERT_TRUE(select.statement->fetch(row));
  EXPECT_EQ(db::Value(std::int64_t{7}), row[0]);
  EXPECT_EQ(4u, width(plain));

  cache_.forget_select();
  EXPECT_EQ("", cache_.select_text());
}

TEST_F(StatementCacheTest, RefusedTextIsNotKept) {
  const std::string text = "select * from T_LATER";
  EXPECT_THAT([&] { cache_.prepare(text); },
              ThrowsMessage<db::DatabaseError>(HasSubstr("T_LATER")));
  try {
    cache_.prepare(text);
    ADD_FAILURE() << "a refused text came back prepared";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(isc_dsql_error, e.code()) << e.what();
  }
  db_.other.execute("create table T_LATER (A integer)");
  EXPECT_EQ(1u, width(text));
}

// Places take a row's values by column name, case-blind; "OLD_" names the row
// as read; a name of no column passes NULL.
TEST_F(StatementCacheTest, PlacesTakeTheRowsValuesByName) {
  const std::vector<db::Column> columns =
      cache_.prepare("select * from T_PLAIN").statement->columns();
  db::CachedStatement& update = cache_.prepare(
      "update T_PLAIN set name = :name, STATE = :NO_COLUMN where ITEM_ID = :OLD_ITEM_ID");
  const db::Row now = {std::int64_t{9}, std::string("new"), std::int64_t{1}};
  const db::Row before = {std::int64_t{4}, std::string("old"), std::int64_t{2}};
  const db::Row inputs = update.inputs(columns, now, before);
  EXPECT_EQ((db::Row{std::string("new"), db::Value{}, std::int64_t{4}}), inputs);

  db_.other.execute("insert into T_PLAIN values (4, 'old', 2)");
  cache_.run(update, inputs, db::kFieldTooLong);
  db_.transaction.commit_retaining();
  EXPECT_EQ("new-", db_.other.read("select NAME || coalesce(STATE, '-') from T_PLAIN"));

  const db::Row too_long = {std::string(40000, 'x'), db::Value{}, std::int64_t{4}};
  EXPECT_THAT([&] { cache_.run(update, too_long, db::kFieldTooLong); },
              ThrowsMessage<db::DatabaseError>(
                  StrEq("The value of field 'name' is 40000 bytes long; at most 32767 bytes can be "
                        "passed to the database")));
}

}  // namespace
