// Values of every length a request body may carry, bound to each kind of
// parameter and field: each reaches the database exactly as written, or fails
// at once with a message that names the parameter or field. Never a crash of
// the client library, never a row the text does not name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/editable_dataset.h"
#include "platform/db/messages.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"
#include "tests/platform/db/scratch_database.h"
#include "tests/support/second_attachment.h"

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

// Up to the request body limit; 65,537 is "7" and 65,536 more bytes, which a
// length kept in 16 bits would read as "7".
constexpr std::size_t kLengths[] = {0, 32767, 32768, 65535, 65536, 65537, (1u << 20) - 1};
constexpr std::size_t kMostBytes = 32767;

constexpr std::string_view kSchema = R"(
CREATE TABLE T_LONG (
  ID INTEGER NOT NULL PRIMARY KEY,
  QTY INTEGER,
  AMOUNT NUMERIC(15,2),
  NOTE VARCHAR(32765),
  MEMO BLOB SUB_TYPE TEXT);
INSERT INTO T_LONG (ID, QTY, AMOUNT, NOTE) VALUES (3, 3, 3.5, 'three');
INSERT INTO T_LONG (ID, QTY, AMOUNT, NOTE) VALUES (7, 7, 7, 'seven');
)";

// `head` followed by as many `pad` as make `length` bytes; "" for 0.
std::string led_by(std::string_view head, std::size_t length, char pad) {
  if (length == 0) return "";
  return std::string(head) + std::string(length - head.size(), pad);
}

// `tail` led by as many `pad` as make `length` bytes; "" for 0.
std::string padded(std::string_view tail, std::size_t length, char pad) {
  if (length == 0) return "";
  return std::string(length - tail.size(), pad) + std::string(tail);
}

std::string too_long(std::string_view pattern, std::string_view name, std::size_t length) {
  return db::fill(pattern, {name, std::to_string(length), std::to_string(kMostBytes)});
}

std::string trace(std::string_view what, std::size_t length) {
  return std::string(what) + ", " + std::to_string(length) + " bytes";
}

class ValueLengthTest : public testing::Test {
 protected:
  ValueLengthTest() {
    locale::use_regional(locale::RegionalSettings::turkish());
    connection_.set_database_name(file_.path());
    connection_.set_params({"user_name=SYSDBA", "password=pinecrest"});
    transaction_.set_params({"read_committed", "rec_version", "nowait"});
    rows_.set_after_post([this](db::Dataset&) { transaction_.commit_retaining(); });
  }

  // The ids the select finds, joined by ",".
  std::string ids(std::vector<std::string> select) {
    query_.close();
    query_.set_sql(std::move(select));
    return ids();
  }
  std::string ids() {
    std::string found;
    for (query_.open(); !query_.eof(); query_.next())
      found += (found.empty() ? "" : ",") + query_.field_by_name("ID").as_string();
    query_.close();
    return found;
  }
  std::string stored(std::string_view column) {
    return other_.read("SELECT " + std::string(column) + " FROM T_LONG WHERE ID = 7");
  }

  ScratchDatabase file_{kSchema};
  db::Connection connection_{"IBDatabase1"};
  db::Transaction transaction_{"IBTransaction1", connection_};
  db::Query query_{"SQL", connection_, transaction_};
  db::EditableDataset rows_{
      "Q_Long", connection_, transaction_,
      statements_for("T_LONG", {"ID", "QTY", "AMOUNT", "NOTE"}, " order by ID")};
  SecondAttachment other_{file_.path()};
};

// A number's place takes "7" followed by letters at no length: the server
// refuses the text, or it is refused before it reaches the server. A text
// BLOB's place takes the text whole.
TEST_F(ValueLengthTest, ParameterTakesItsTextWholeOrNamesItself) {
  other_.execute(
      "UPDATE T_LONG SET MEMO = CAST(LPAD('', 30000, 'x') AS BLOB SUB_TYPE TEXT) || "
      "LPAD('', 2767, 'x') WHERE ID = 7");
  const struct {
    std::string_view kind, where, param, head;
    std::string_view refused;  // the server's word on a text of the most bytes; "" takes it
  } places[] = {
      {"integer", "ID = :D_ADISYON_ID", "D_ADISYON_ID", "7", "string right truncation"},
      {"numeric", "AMOUNT = :AMOUNT", "AMOUNT", "7", "string right truncation"},
      {"text BLOB", "MEMO = :MEMO", "MEMO", "x", ""},
  };
  for (const auto& p : places) {
    query_.set_sql({"select ID from T_LONG where " + std::string(p.where)});
    for (const std::size_t length : kLengths) {
      SCOPED_TRACE(trace(p.kind, length));
      query_.param_by_name(p.param).set_as_string(led_by(p.head, length, 'x'));
      if (length > kMostBytes) {
        EXPECT_THAT([&] { ids(); }, ThrowsMessage<db::DatabaseError>(
                                        StrEq(too_long(db::kParamTooLong, p.param, length))));
      } else if (length > 0 && !p.refused.empty()) {
        EXPECT_THAT([&] { ids(); }, ThrowsMessage<db::DatabaseError>(HasSubstr(p.refused)));
      } else {
        EXPECT_EQ(length == 0 ? "" : "7", ids());
      }
    }
  }
  EXPECT_EQ("3,7", ids({"select ID from T_LONG"}));  // the attachment lives on
}

TEST_F(ValueLengthTest, TextParameterLongerThanItsPlaceKeepsItsMessage) {
  query_.set_sql({"select ID from T_LONG where NOTE = :NOTE"});
  for (const std::size_t length : {std::size_t{32766}, kMostBytes + 1}) {
    query_.param_by_name("NOTE").set_as_string(std::string(length, 'x'));
    EXPECT_THAT([&] { ids(); }, ThrowsMessage<db::DatabaseError>(StrEq(
                                    "Trying to store a string of length " + std::to_string(length) +
                                    " into a field that can only contain 32765")));
  }
}

// A field assigned text and posted: numbers convert here, whatever their
// length; a text longer than the field fails as it is assigned.
TEST_F(ValueLengthTest, FieldAssignedAndPostedStoresExactlyOrNamesItself) {
  constexpr std::size_t kAny = std::size_t(-1);
  const struct {
    std::string_view kind, column, tail;
    char pad;
    std::string_view stored;  // when the value is taken
    std::size_t most;         // letters the field takes
  } fields[] = {
      {"integer", "QTY", "7", '0', "7", kAny},
      {"numeric", "AMOUNT", "7,5", '0', "7,5", kAny},
      {"text", "NOTE", "", 'x', "", 32765},
  };
  rows_.open();
  ASSERT_TRUE(rows_.locate("ID", "7"));
  for (const auto& f : fields) {
    for (const std::size_t length : kLengths) {
      SCOPED_TRACE(trace(f.kind, length));
      const std::string before = stored(f.column);
      rows_.edit();
      db::Field& field = rows_.field_by_name(f.column);
      const std::string value = padded(f.tail, length, f.pad);
      if (length > f.most) {
        EXPECT_THAT(
            [&] { field.set_as_string(value); },
            ThrowsMessage<db::DatabaseError>(StrEq(
                "Size Mismatch - Field " + std::string(f.column) + " size is too small for data")));
        rows_.cancel();
        EXPECT_EQ(before, stored(f.column));
        continue;
      }
      field.set_as_string(value);
      rows_.post();
      EXPECT_EQ(length == 0 ? "" : f.stored, stored(f.column));
    }
  }
}

// The field's size counts the bytes the column stores, in the databases' code
// set: a two-byte letter of UTF-8 fills it twice as fast as the till's one-byte
// code page does. Refused at the set, so the row stays as it was.
TEST_F(ValueLengthTest, FieldSizeCountsTheBytesTheColumnStores) {
  const struct {
    const char* code_set;
    std::size_t letters;
    bool taken;
  } cases[] = {{"UTF-8", 16382, true},
               {"UTF-8", 16383, false},
               {"CP1254", 32765, true},
               {"CP1254", 32766, false}};
  rows_.open();
  ASSERT_TRUE(rows_.locate("ID", "7"));
  for (const auto& c : cases) {
    locale::RegionalSettings settings = locale::RegionalSettings::turkish();
    settings.database_code_set = c.code_set;
    locale::use_regional(settings);
    std::string text;
    for (std::size_t i = 0; i < c.letters; ++i) text += "ş";
    SCOPED_TRACE(std::string(c.code_set) + ", " + std::to_string(c.letters) + " letters");
    const std::string before = stored("NOTE");
    rows_.edit();
    db::Field& note = rows_.field_by_name("NOTE");
    if (c.taken) {
      note.set_as_string(text);
      rows_.post();
      EXPECT_TRUE(text == stored("NOTE")) << "not stored whole";
      continue;
    }
    EXPECT_THAT([&] { note.set_as_string(text); },
                ThrowsMessage<db::DatabaseError>(
                    StrEq("Size Mismatch - Field NOTE size is too small for data")));
    rows_.cancel();
    EXPECT_EQ(before, stored("NOTE"));
  }
}

}  // namespace
