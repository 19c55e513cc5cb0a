#include "platform/db/query.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

class QueryTest : public testing::Test {
 protected:
  void SetUp() override { locale::use_regional(locale::RegionalSettings::us_english()); }

  std::string first_value(const std::vector<std::string>& sql) {
    query_.close();
    query_.set_sql(sql);
    return first_value();
  }
  std::string first_value() {
    query_.open();
    return query_.eof() ? "<none>" : query_.field(0).as_string();
  }

  ItemDatabase db_;
  db::Query query_{"SQL", db_.connection, db_.transaction};
};

TEST_F(QueryTest, OpenConnectsOnDemandWithItsDatabaseName) {
  db::Connection unnamed("IBDatabase1");
  db::Transaction tr("IBTransaction1", unnamed);
  db::Query q("qryGrup", unnamed, tr, {"select * from T_ITEM"});
  EXPECT_THAT([&] { q.open(); },
              ThrowsMessage<db::DatabaseError>(StrEq("Database name is missing")));
  EXPECT_EQ("3", first_value({"select count(*) from T_ITEM"}));
  EXPECT_TRUE(db_.connection.connected());
}

TEST_F(QueryTest, EmptyTextFailsOpenAndExec) {
  EXPECT_THAT([&] { query_.open(); }, ThrowsMessage<db::DatabaseError>(StrEq("Empty query")));
  EXPECT_THAT([&] { query_.exec_sql(); },
              ThrowsMessage<db::DatabaseError>(StrEq("Empty SQL Statement")));
}

TEST_F(QueryTest, CreatedFieldsAreTypedAfterColumns) {
  query_.set_sql({"select ITEM_ID, NAME, CODE, PRICE, QTY, STAMP, AMOUNT, 'x' as LIT",
                  "from T_ITEM where ITEM_ID = 3"});
  query_.open();
  const struct {
    std::string_view name;
    db::FieldKind kind;
    std::string_view text;
  } cases[] = {
      {"ITEM_ID", db::FieldKind::integer, "3"},
      {"NAME", db::FieldKind::string, "three"},
      {"CODE", db::FieldKind::string, "C3"},
      {"PRICE", db::FieldKind::floating, "3.25"},
      {"QTY", db::FieldKind::small_integer, "3"},
      {"STAMP", db::FieldKind::date_time, "3/1/2024 8:05:00 AM"},
      {"AMOUNT", db::FieldKind::floating, "3.5"},
      {"LIT", db::FieldKind::string, "x"},
  };
  ASSERT_EQ(std::size(cases), query_.field_count());
  for (std::size_t i = 0; i < query_.field_count(); ++i) {
    EXPECT_EQ(cases[i].name, query_.field(i).name());
    EXPECT_EQ(cases[i].kind, query_.field(i).kind()) << cases[i].name;
    EXPECT_EQ(cases[i].text, query_.field(i).as_string()) << cases[i].name;
  }
}

// Two columns of one name: the name reaches the first, in any case, and a
// reopen with other columns finds only those.
TEST_F(QueryTest, FieldByNameFindsTheFirstColumnOfThatName) {
  query_.set_sql({"select NAME, CODE as NAME from T_ITEM where ITEM_ID = 3"});
  query_.open();
  EXPECT_EQ("three", query_.field_by_name("name").as_string());
  EXPECT_EQ("C3", query_.field(1).as_string());
  query_.close();
  query_.set_sql({"select CODE from T_ITEM where ITEM_ID = 3"});
  query_.open();
  EXPECT_EQ(nullptr, query_.find_field("NAME"));
  EXPECT_EQ("C3", query_.field_by_name("Code").as_string());
}

// Names alike in length, first and last letters are still told apart.
TEST_F(QueryTest, FieldByNameTellsApartNamesThatDifferOnlyInTheMiddle) {
  query_.set_sql(
      {"select NAME as A1_ID, CODE as A2_ID, ITEM_ID as AB2_ID from T_ITEM", "where ITEM_ID = 3"});
  query_.open();
  EXPECT_EQ("three", query_.field_by_name("a1_id").as_string());
  EXPECT_EQ("C3", query_.field_by_name("A2_ID").as_string());
  EXPECT_EQ("3", query_.field_by_name("Ab2_Id").as_string());
  EXPECT_EQ(nullptr, query_.find_field("A3_ID"));
}

TEST_F(QueryTest, PlaceholdersBecomeParameters) {
  query_.set_sql({"select count(*) as \":NOR_THIS\" from T_ITEM",
                  "where ITEM_ID = :ID or QTY = :id or NAME = ':NOT_A_PARAM'"});
  query_.param_by_name("Id").set_as_string("7");  // one value, both places
  EXPECT_EQ("1", first_value());
  EXPECT_EQ(":NOR_THIS", query_.field(0).name());
  EXPECT_THAT([&] { query_.param_by_name("NOT_A_PARAM"); },
              ThrowsMessage<db::DatabaseError>(StrEq("SQL: Parameter 'NOT_A_PARAM' not found")));
}

TEST_F(QueryTest, NewTextKeepsValuesOfSameNamedParameters) {
  query_.set_sql({"select count(*) from T_ITEM where ITEM_ID = :ID"});
  query_.param_by_name("ID").set_as_string("12");
  query_.open();
  query_.set_sql({"select NAME from T_ITEM where ITEM_ID = :ID or ITEM_ID = :OTHER"});
  EXPECT_FALSE(query_.active());  // replacing the text closed it
  EXPECT_EQ("twelve", first_value());
  query_.set_sql({"select count(*) from T_ITEM where ITEM_ID = :OTHER"});
  EXPECT_EQ("0", first_value());  // OTHER was new and empty
}

TEST_F(QueryTest, ParameterTextIsConvertedByTheServer) {
  const struct {
    std::string where, value, result;
  } cases[] = {
      {"ITEM_ID = :P", "7", "1"},
      {"ITEM_ID = :P", "", "0"},  // NULL: matches no row
      {"PRICE = :P", "7.5", "1"},
      {"NAME = :P", "seven", "1"},
      {"cast(STAMP as date) = :P", "3/7/2024", "1"},  // regional date
      {"STAMP = :P", "3/7/2024 12:30:00 PM", "1"},
  };
  for (const auto& c : cases) {
    query_.close();
    query_.set_sql({"select count(*) from T_ITEM where " + c.where});
    query_.param_by_name("P").set_as_string(c.value);
    EXPECT_EQ(c.result, first_value()) << c.where << " " << c.value;
  }
}

// The text of such a double, "56.984714870209665", the server reads a bit off.
TEST_F(QueryTest, FloatParameterReachesTheServerBitForBit) {
  query_.set_sql({"select cast(:P as double precision) as V from RDB$DATABASE"});
  for (const double v : {56.984714870209665, 0.1 + 0.2, -1e-300, 1234567.1234567891}) {
    query_.close();
    query_.param_by_name("P").set_as_float(v);
    query_.open();
    const double back = query_.field_by_name("V").as_float();
    EXPECT_EQ(0, std::memcmp(&v, &back, sizeof v)) << v << " came back " << back;
  }
  // A text set after the number takes its place, "" as NULL.
  query_.close();
  query_.param_by_name("P").set_as_string("");
  query_.open();
  EXPECT_TRUE(query_.field_by_name("V").is_null());
}

TEST_F(QueryTest, EmptyParameterGivesNullSumReadingZero) {
  query_.set_sql({"select sum(PRICE) as TOTAL from T_ITEM where ITEM_ID = :D_ADISYON_ID"});
  query_.param_by_name("D_ADISYON_ID").set_as_string("");
  query_.open();
  EXPECT_TRUE(query_.field_by_name("TOTAL").is_null());
  EXPECT_EQ(0.0, query_.field_by_name("TOTAL").as_float());
}

TEST_F(QueryTest, ParameterTextThatDoesNotFitFails) {
  const struct {
    std::string where, value, message;
  } cases[] = {
      {"NAME = :P", "eleven char",
       "Trying to store a string of length 11 into a field that can only contain 10"},
      {"ITEM_ID = :P", "seven", "conversion error"},
      {"STAMP = :P", "31/31/2024", "'31/31/2024' is not a valid date and time"},
  };
  for (const auto& c : cases) {
    query_.close();
    query_.set_sql({"select count(*) from T_ITEM where " + c.where});
    query_.param_by_name("P").set_as_string(c.value);
    EXPECT_THAT([&] { query_.open(); }, ThrowsMessage<db::DatabaseError>(HasSubstr(c.message)))
        << c.where;
    EXPECT_FALSE(query_.active());
  }
}

TEST_F(QueryTest, ExecSqlRunsOnceWithoutCommitting) {
  query_.set_sql({"update T_ITEM set NAME = :N where ITEM_ID = :ID"});
  query_.param_by_name("N").set_as_string("run");
  query_.param_by_name("ID").set_as_string("3");
  query_.exec_sql();
  query_.param_by_name("ID").set_as_string("999");
  EXPECT_NO_THROW(query_.exec_sql());  // meets no row: no error
  EXPECT_EQ("three", db_.other.read("select NAME from T_ITEM where ITEM_ID = 3"));
  db_.transaction.commit_retaining();
  EXPECT_EQ("run", db_.other.read("select NAME from T_ITEM where ITEM_ID = 3"));
}

TEST_F(QueryTest, ExecSqlNeedsAClosedQuery) {
  query_.set_sql({"select * from T_ITEM"});
  query_.open();
  EXPECT_THAT([&] { query_.exec_sql(); },
              ThrowsMessage<db::DatabaseError>(
                  StrEq("SQL: Cannot perform this operation on an open dataset")));
}

TEST_F(QueryTest, QueryIsReadOnly) {
  query_.set_sql({"select * from T_ITEM"});
  query_.open();
  EXPECT_THAT([&] { query_.edit(); },
              ThrowsMessage<db::DatabaseError>(StrEq("SQL: Cannot modify a read-only dataset")));
}

TEST_F(QueryTest, ServerRejectionOfTextLeavesQueryClosed) {
  query_.set_sql({"select * from T_ITEM"});
  query_.open();
  query_.set_sql({"select * from NO_SUCH_TABLE"});
  EXPECT_THAT([&] { query_.open(); }, ThrowsMessage<db::DatabaseError>(HasSubstr("NO_SUCH_TABLE")));
  EXPECT_FALSE(query_.active());
}

}  // namespace
