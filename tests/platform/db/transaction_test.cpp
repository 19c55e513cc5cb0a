#include "platform/db/transaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(TransactionTest, CommitRetainingNeedsAnActiveTransaction) {
  ItemDatabase db;
  EXPECT_THAT([&] { db.transaction.commit_retaining(); },
              ThrowsMessage<db::DatabaseError>(StrEq("Transaction is not active")));
}

TEST(TransactionTest, StartConnectsOnDemand) {
  ItemDatabase db;
  db.transaction.start();
  EXPECT_TRUE(db.connection.connected());
  db.transaction.commit_retaining();
  EXPECT_TRUE(db.transaction.active());
}

TEST(TransactionTest, UnknownParameterFailsStart) {
  ItemDatabase db;
  db.transaction.set_params({"read_committed", "snapshot_please"});
  EXPECT_THAT(
      [&] { db.transaction.start(); },
      ThrowsMessage<db::DatabaseError>(StrEq("Unknown transaction parameter snapshot_please")));
  EXPECT_FALSE(db.transaction.active());
}

// nowait: a write on a row that another program changed and did not commit
// fails at once instead of waiting.
TEST(TransactionTest, WriteOnLockedRowFailsAtOnce) {
  ItemDatabase db;
  db.other.hold("update T_ITEM set PRICE = 1 where ITEM_ID = 7");
  db::Query update("SQL", db.connection, db.transaction,
                   {"update T_ITEM set NAME = 'mine' where ITEM_ID = 7"});
  EXPECT_THAT(
      [&] { update.exec_sql(); },
      ThrowsMessage<db::DatabaseError>(HasSubstr("update conflicts with concurrent update")));
  db.other.release();
  EXPECT_NO_THROW(update.exec_sql());
}

// read_committed: a new statement sees what others committed meanwhile, and
// a read never waits for their uncommitted changes.
TEST(TransactionTest, ReadsSeeLatestCommittedRows) {
  ItemDatabase db;
  db::Query count("SQL", db.connection, db.transaction, {"select count(*) from T_ITEM"});
  count.open();
  EXPECT_EQ("3", count.field(0).as_string());
  db.other.execute("insert into T_ITEM (ITEM_ID) values (100)");
  db.other.hold("insert into T_ITEM (ITEM_ID) values (101)");
  count.close();
  count.open();
  EXPECT_EQ("4", count.field(0).as_string());
}

}  // namespace
