#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/editable_dataset.h"
#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"
#include "tests/platform/db/scratch_database.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

// A products table as the shops have them: a memo and a picture beside the
// plain columns. Row 2 is NULL but for its key and name; row 3's note is
// longer than one segment read.
constexpr std::string_view kSchema = R"(
CREATE TABLE T_KIND (
  KIND_ID INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(10),
  NOTE BLOB SUB_TYPE TEXT,
  PICTURE BLOB SUB_TYPE BINARY,
  PRICE NUMERIC(15,2),
  RATE DECIMAL(18,4),
  DAY_OF DATE,
  AT_TIME TIME,
  ACTIVE BOOLEAN);
INSERT INTO T_KIND VALUES (1, 'one', 'first note', x'00FF10', 1234.56, -0.0125,
  '2024-03-01', '08:05:00', TRUE);
INSERT INTO T_KIND (KIND_ID, NAME) VALUES (2, 'two');
INSERT INTO T_KIND VALUES (3, 'three', lpad('', 20000, 'ab') || 'end', x'01', -0.01, 98765.4321,
  '1999-12-31', '23:59:59', FALSE);
)";

const std::vector<std::string> kKindColumns = {"KIND_ID", "NAME",   "NOTE",    "PICTURE", "PRICE",
                                               "RATE",    "DAY_OF", "AT_TIME", "ACTIVE"};

class ColumnTypesTest : public testing::Test {
 protected:
  void SetUp() override {
    locale::use_regional(locale::RegionalSettings::us_english());
    connection_.set_database_name(file_.path());
    connection_.set_params({"user_name=SYSDBA", "password=pinecrest"});
    transaction_.set_params({"read_committed", "rec_version", "nowait"});
  }
  std::string first_value(const std::string& sql) {
    db::Query q("SQL", connection_, transaction_, {sql});
    q.open();
    return q.field(0).as_string();
  }

  ScratchDatabase file_{kSchema};
  db::Connection connection_{"IBDatabase1"};
  db::Transaction transaction_{"IBTransaction1", connection_};
  db::Query kinds_{"Q_Kind", connection_, transaction_, {"select * from T_KIND order by KIND_ID"}};
};

TEST_F(ColumnTypesTest, EveryColumnOfSelectStarReadsAsText) {
  const struct {
    std::string_view field;
    db::FieldKind kind;
    std::string_view first, second;  // rows 1 and 2; row 2 is NULL but for its name
  } cases[] = {
      {"KIND_ID", db::FieldKind::integer, "1", "2"},
      {"NAME", db::FieldKind::string, "one", "two"},
      {"NOTE", db::FieldKind::memo, "first note", ""},
      {"PRICE", db::FieldKind::floating, "1234.56", ""},
      {"RATE", db::FieldKind::floating, "-0.0125", ""},
      {"DAY_OF", db::FieldKind::date_time, "3/1/2024", ""},
      {"AT_TIME", db::FieldKind::date_time, "12/30/1899 8:05:00 AM", ""},
      {"ACTIVE", db::FieldKind::boolean, "True", ""},
  };
  db::Table table("T_Kind", connection_, transaction_, "T_KIND");  // ordered by its key
  for (db::Dataset* d : {static_cast<db::Dataset*>(&kinds_), static_cast<db::Dataset*>(&table)}) {
    d->open();
    for (const auto& c : cases) {
      db::Field& f = d->field_by_name(c.field);
      EXPECT_EQ(c.kind, f.kind()) << d->name() << " " << c.field;
      EXPECT_EQ(c.first, f.as_string()) << d->name() << " " << c.field;
    }
    d->next();
    for (const auto& c : cases) {
      db::Field& f = d->field_by_name(c.field);
      EXPECT_EQ(c.second, f.as_string()) << d->name() << " " << c.field;
      EXPECT_EQ(c.second.empty(), f.is_null()) << d->name() << " " << c.field;
    }
    d->next();
    const std::string note = d->field_by_name("NOTE").as_string();
    EXPECT_EQ(20003u, note.size()) << d->name();
    EXPECT_EQ("abab", note.substr(0, 4)) << d->name();
    EXPECT_EQ("end", note.substr(note.size() - 3)) << d->name();
    EXPECT_EQ("-0.01", d->field_by_name("PRICE").as_string()) << d->name();
    EXPECT_EQ("98765.4321", d->field_by_name("RATE").as_string()) << d->name();
    EXPECT_EQ("False", d->field_by_name("ACTIVE").as_string()) << d->name();
    d->next();
    EXPECT_TRUE(d->eof()) << d->name();
  }
}

TEST_F(ColumnTypesTest, BinaryBlobIsNeverReadAsText) {
  kinds_.open();
  db::Field& picture = kinds_.field_by_name("PICTURE");
  EXPECT_EQ(db::FieldKind::blob, picture.kind());
  EXPECT_FALSE(picture.is_null());
  const auto refused = ThrowsMessage<db::DatabaseError>(
      StrEq("Field 'PICTURE' holds binary data and cannot be read as text"));
  EXPECT_THAT([&] { picture.as_string(); }, refused);
  EXPECT_THAT([&] { picture.as_float(); }, refused);
  kinds_.next();
  EXPECT_TRUE(picture.is_null());
  EXPECT_EQ("", picture.as_string());
}

TEST_F(ColumnTypesTest, LocateOverRowsWithBlobs) {
  kinds_.open();
  const struct {
    std::string_view column, key;
    bool found;
    std::string_view at;  // the name of the row stood on after
  } cases[] = {
      {"NOTE", "first note", true, "one"}, {"ACTIVE", "False", true, "three"},
      {"RATE", "-0.0125", true, "one"},    {"DAY_OF", "12/31/1999", true, "three"},
      {"PICTURE", "", false, "three"},     {"NOTE", "no such note", false, "three"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.found, kinds_.locate(c.column, c.key)) << c.column << " " << c.key;
    EXPECT_EQ(c.at, kinds_.field_by_name("NAME").as_string()) << c.column << " " << c.key;
  }
}

TEST_F(ColumnTypesTest, ListReadsAsTextOnEveryRow) {
  EXPECT_EQ("one,two,three",
            first_value("select list(NAME) from (select NAME from T_KIND order by KIND_ID)"));
  // One temporary blob per row, each read before the next row is fetched.
  db::Query groups("SQL", connection_, transaction_,
                   {"select ACTIVE, list(NAME) as NAMES from T_KIND group by ACTIVE"});
  groups.open();
  std::vector<std::string> rows;
  for (; !groups.eof(); groups.next())
    rows.push_back(groups.field(0).as_string() + ":" + groups.field(1).as_string());
  EXPECT_THAT(rows, testing::ElementsAre(":two", "False:three", "True:one"));
  EXPECT_THAT([&] { groups.field(2); },
              ThrowsMessage<db::DatabaseError>(StrEq("List index out of bounds (2)")));
}

TEST_F(ColumnTypesTest, MemoTextIsInTheDatabasesCodeSet) {
  locale::RegionalSettings turkish = locale::RegionalSettings::turkish();
  turkish.code_set = "UTF-8";  // the machine's own is not the database's
  turkish.database_code_set = "CP1254";
  locale::use_regional(turkish);
  db::Query update("SQL", connection_, transaction_,
                   {"update T_KIND set NOTE = 'şiş kebap' where KIND_ID = 2"});
  update.exec_sql();
  EXPECT_EQ("9", first_value("select octet_length(NOTE) from T_KIND where KIND_ID = 2"));
  EXPECT_EQ("şiş kebap", first_value("select NOTE from T_KIND where KIND_ID = 2"));
}

TEST_F(ColumnTypesTest, BlobFieldsRefuseWritesAndTheRestOfTheRowPosts) {
  db::EditableDataset d("Q_Kind", connection_, transaction_,
                        statements_for("T_KIND", kKindColumns, " order by KIND_ID"));
  d.open();
  d.edit();
  for (std::string column : {"NOTE", "PICTURE"}) {
    const auto refused = ThrowsMessage<db::DatabaseError>(
        StrEq("Field '" + column + "' is a BLOB field; writing BLOB fields is not supported"));
    db::Field& f = d.field_by_name(column);
    EXPECT_THAT([&] { f.set_as_string("x"); }, refused) << column;
    EXPECT_THAT([&] { f.set_as_string(""); }, refused) << column;
    EXPECT_THAT([&] { f.set_as_float(1); }, refused) << column;
  }
  d.field_by_name("NAME").set_as_string("uno");
  d.field_by_name("ACTIVE").set_as_string("False");
  d.post();
  const std::string row_1 =
      "select NAME || ' ' || ACTIVE || ' ' || NOTE || ' ' || "
      "octet_length(PICTURE) from T_KIND where KIND_ID = 1";
  EXPECT_EQ("uno FALSE first note 3", first_value(row_1));
}

TEST_F(ColumnTypesTest, DeclaredFieldsMustMatchTheNewKinds) {
  const struct {
    db::FieldDef field;
    std::string message;  // empty: binds
  } cases[] = {
      {{"NOTE", db::FieldKind::memo}, ""},
      {{"PICTURE", db::FieldKind::blob}, ""},
      {{"ACTIVE", db::FieldKind::boolean}, ""},
      {{"NOTE", db::FieldKind::string},
       "Q_Kind: Type mismatch for field 'NOTE', expecting: String actual: Memo"},
      {{"PICTURE", db::FieldKind::memo},
       "Q_Kind: Type mismatch for field 'PICTURE', expecting: Memo actual: Blob"},
      {{"ACTIVE", db::FieldKind::string},
       "Q_Kind: Type mismatch for field 'ACTIVE', expecting: String actual: Boolean"},
  };
  for (const auto& c : cases) {
    db::Query q("Q_Kind", connection_, transaction_, {"select * from T_KIND"}, {&c.field, 1});
    if (c.message.empty())
      EXPECT_NO_THROW(q.open()) << c.field.column;
    else
      EXPECT_THAT([&] { q.open(); }, ThrowsMessage<db::DatabaseError>(StrEq(c.message)))
          << c.field.column;
  }
}

}  // namespace
