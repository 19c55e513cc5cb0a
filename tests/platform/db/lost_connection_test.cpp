#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ibase.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/editable_dataset.h"
#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/scratch_database.h"
#include "tests/support/firebird_server.h"

namespace {

constexpr std::string_view kSchema =
    "create table T_ITEM (ITEM_ID integer not null primary key, NAME varchar(20));\n"
    "insert into T_ITEM values (3, 'three');\n";

db::DatasetStatements item_statements() {
  return {.select = {"select ITEM_ID, NAME from T_ITEM order by ITEM_ID"},
          .insert = {"insert into T_ITEM (ITEM_ID, NAME) values (:ITEM_ID, :NAME)"},
          .modify = {},
          .remove = {},
          .refresh = {}};
}

// A database behind a server of the test's own, which goes away and comes back while
// the connection, transaction and datasets live on, as they do in the service.
class LostConnectionTest : public testing::Test {
 protected:
  LostConnectionTest() {
    locale::use_regional(locale::RegionalSettings::us_english());
    FirebirdServer::serve(std::filesystem::path(file_.path()).parent_path());
    connection_.set_database_name(server_.connection_string(file_.path()));
    connection_.set_params({"user_name=SYSDBA", "password=pinecrest"});
    transaction_.set_params({"read_committed", "rec_version", "nowait"});
  }

  std::string count() {
    db::Query q("SQL_2", connection_, transaction_, {"select count(*) from T_ITEM"});
    q.open();
    return q.field(0).as_string();
  }

  ScratchDatabase file_{kSchema};
  FirebirdServer server_;
  db::Connection connection_{"IBDatabase1"};
  db::Transaction transaction_{"IBTransaction1", connection_};
  db::EditableDataset items_{"Q_Item", connection_, transaction_, item_statements()};
  db::Query query_{"SQL", connection_, transaction_, {"select NAME from T_ITEM"}};
};

// Whatever call first meets the dead attachment fails with the server's message and
// drops it; the same objects connect afresh once the server is back.
TEST_F(LostConnectionTest, FirstCallOnADeadAttachmentDropsItAndTheNextConnectsAfresh) {
  const struct {
    std::string call;
    std::function<void()> run;
  } cases[] = {
      {"open of a closed query", [&] { query_.open(); }},
      {"exec_sql",
       [&] {
         query_.set_sql({"update T_ITEM set NAME = 'x' where ITEM_ID = 0"});
         query_.exec_sql();
       }},
      {"post of an insert",
       [&] {
         items_.field_by_name("ITEM_ID").set_as_string("9");
         items_.post();
       }},
      {"moving off an insert, which posts it",
       [&] {
         items_.field_by_name("ITEM_ID").set_as_string("9");
         items_.first();
       }},
      {"commit_retaining", [&] { transaction_.commit_retaining(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    items_.open();
    items_.insert();  // a change the outage must take with it
    ASSERT_TRUE(connection_.connected());

    server_.stop();
    try {
      c.run();
      ADD_FAILURE() << "no failure on a dead attachment";
    } catch (const db::DatabaseError& e) {
      EXPECT_TRUE(e.connection_lost()) << e.code() << " " << e.what();
      EXPECT_STRNE("", e.what());  // the server's, "Error reading data from the connection."
    }
    EXPECT_FALSE(connection_.connected());
    EXPECT_FALSE(transaction_.active());
    EXPECT_FALSE(items_.active());

    // While the server is away every call fails; none hangs on to a handle.
    EXPECT_THROW(query_.open(), db::DatabaseError);
    EXPECT_FALSE(connection_.connected());

    server_.start();
    EXPECT_EQ("1", count());
    query_.set_sql({"select NAME from T_ITEM"});
    query_.open();
    EXPECT_EQ("three", query_.field_by_name("NAME").as_string());
    items_.open();
    EXPECT_EQ("3", items_.field_by_name("ITEM_ID").as_string());
    items_.close();
    query_.close();
  }
}

// A value the server refuses is told from a lost connection by its code: the
// attachment and what is open on it stay, and the change can be mended and posted.
TEST_F(LostConnectionTest, RefusedValueKeepsTheAttachment) {
  items_.open();
  items_.insert();
  items_.field_by_name("ITEM_ID").set_as_string("3");  // taken
  try {
    items_.post();
    ADD_FAILURE() << "a duplicate key was posted";
  } catch (const db::DatabaseError& e) {
    EXPECT_EQ(isc_unique_key_violation, e.code()) << e.what();
    EXPECT_FALSE(e.connection_lost());
  }
  EXPECT_TRUE(connection_.connected());
  EXPECT_TRUE(transaction_.active());
  ASSERT_EQ(db::DatasetState::insert, items_.state());
  items_.field_by_name("ITEM_ID").set_as_string("4");
  items_.post();
  EXPECT_EQ("2", count());
}

}  // namespace
