#include "platform/db/field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/editable_dataset.h"
#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"
#include "tests/platform/db/item_database.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

constexpr db::FieldDef kShortName[] = {{"NAME", db::FieldKind::string, 4}};

class FieldTest : public testing::Test {
 protected:
  void SetUp() override {
    locale::use_regional(locale::RegionalSettings::us_english());
    items_.open();
    items_.insert();
  }
  db::Field& field(std::string_view name) { return items_.field_by_name(name); }

  ItemDatabase db_;
  db::EditableDataset items_{"Q_Item", db_.connection, db_.transaction,
                             statements_for("T_ITEM", kItemColumns, " order by ITEM_ID")};
};

TEST_F(FieldTest, TextWritesConvertByFieldKind) {
  const struct {
    std::string_view field, in, out;
  } cases[] = {
      {"ITEM_ID", "42", "42"},
      {"ITEM_ID", "-5", "-5"},
      {"ITEM_ID", "  12", "12"},
      {"ITEM_ID", "$1F", "31"},
      {"ITEM_ID", "0x10", "16"},
      {"QTY", "-32768", "-32768"},
      {"PRICE", "2.5", "2.5"},
      {"PRICE", "1E3", "1000"},
      {"PRICE", "0.1", "0.1"},
      {"STAMP", "3/1/2024", "3/1/2024"},
      {"STAMP", "3/1/2024 1:05:09 PM", "3/1/2024 1:05:09 PM"},
      {"NAME", "üç şiş", "üç şiş"},  // ten bytes, the column's size
  };
  for (const auto& c : cases) {
    field(c.field).set_as_string(c.in);
    EXPECT_EQ(c.out, field(c.field).as_string()) << c.field << " '" << c.in << "'";
  }
}

TEST_F(FieldTest, TextThatDoesNotConvertFailsAndKeepsTheValue) {
  const struct {
    std::string_view field, in, message;
  } cases[] = {
      {"ITEM_ID", "abc", "'abc' is not a valid integer value for field 'ITEM_ID'"},
      {"ITEM_ID", "7.0", "'7.0' is not a valid integer value for field 'ITEM_ID'"},
      {"ITEM_ID", "2147483648",
       "2147483648 is not a valid value for field 'ITEM_ID'. The allowed range is -2147483648 "
       "to 2147483647"},
      {"QTY", "40000",
       "40000 is not a valid value for field 'QTY'. The allowed range is -32768 to 32767"},
      {"PRICE", "2,5", "'2,5' is not a valid floating point value for field 'PRICE'"},
      {"PRICE", "1,000.5", "'1,000.5' is not a valid floating point value for field 'PRICE'"},
      {"STAMP", "31/31/2024", "'31/31/2024' is not a valid date and time"},
      {"NAME", "eleven char", "Size Mismatch - Field NAME size is too small for data"},
      // Ten letters, thirteen bytes in the UTF-8 the column would store.
      {"NAME", "şiş kebabı", "Size Mismatch - Field NAME size is too small for data"},
  };
  for (const auto& c : cases) {
    field(c.field).set_as_string(c.field == "STAMP" ? "1/2/2020" : "1");
    const std::string before = field(c.field).as_string();
    EXPECT_THAT([&] { field(c.field).set_as_string(c.in); },
                ThrowsMessage<db::DatabaseError>(StrEq(std::string(c.message))))
        << c.field << " '" << c.in << "'";
    EXPECT_EQ(before, field(c.field).as_string()) << c.field;
  }
}

TEST_F(FieldTest, EmptyTextStoresNullInEveryKind) {
  for (std::string_view name : {"ITEM_ID", "QTY", "PRICE", "STAMP", "NAME", "CODE"}) {
    field(name).set_as_string(name == "STAMP" ? "1/2/2020" : "1");
    field(name).set_as_string("");
    EXPECT_TRUE(field(name).is_null()) << name;
    EXPECT_EQ("", field(name).as_string()) << name;
    EXPECT_EQ(0.0, field(name).as_float()) << name;
    EXPECT_EQ(locale::DateTime::zero(), field(name).as_date_time()) << name;
  }
}

TEST_F(FieldTest, DecimalSeparatorFollowsRegionalSettings) {
  locale::use_regional(locale::RegionalSettings::turkish());
  field("PRICE").set_as_string("2,5");
  EXPECT_EQ(2.5, field("PRICE").as_float());
  EXPECT_EQ("2,5", field("PRICE").as_string());
  EXPECT_THROW(field("PRICE").set_as_string("2.5"), db::DatabaseError);
}

TEST_F(FieldTest, NumberAndDateWritesKeepTheirValue) {
  field("PRICE").set_as_float(0.1 + 0.2);
  EXPECT_EQ(0.1 + 0.2, field("PRICE").as_float());
  field("QTY").set_as_float(2.6);
  EXPECT_EQ("3", field("QTY").as_string());
  const locale::DateTime t(2024, 3, 1, 13, 5, 9, 1234);
  field("STAMP").set_as_date_time(t);
  EXPECT_EQ(t, field("STAMP").as_date_time());
}

// What is posted comes back the same after a fresh read from the database.
TEST_F(FieldTest, ValuesSurviveTheRoundTrip) {
  field("ITEM_ID").set_as_string("77");
  field("NAME").set_as_string("çay ğ");
  field("CODE").set_as_string("AB");
  field("PRICE").set_as_float(1.0 / 3);
  field("QTY").set_as_string("-2");
  field("STAMP").set_as_date_time(locale::DateTime(1999, 12, 31, 23, 59, 58, 9999));
  items_.post();
  items_.close();
  items_.open();
  ASSERT_TRUE(items_.locate("ITEM_ID", "77"));
  EXPECT_EQ("çay ğ", field("NAME").as_string());
  EXPECT_EQ("AB", field("CODE").as_string());  // CHAR(6) without its blanks
  EXPECT_EQ(1.0 / 3, field("PRICE").as_float());
  EXPECT_EQ("-2", field("QTY").as_string());
  EXPECT_EQ(locale::DateTime(1999, 12, 31, 23, 59, 58, 9999), field("STAMP").as_date_time());
  EXPECT_EQ(0.0, field("AMOUNT").as_float());  // NULL
}

TEST_F(FieldTest, ValueLongerThanDeclaredSizeFailsOnRead) {
  db::EditableDataset d("Q_Item", db_.connection, db_.transaction,
                        statements_for("T_ITEM", kItemColumns, " order by ITEM_ID"), kShortName);
  d.open();  // "three"
  EXPECT_THAT([&] { d.field_by_name("NAME").as_string(); },
              ThrowsMessage<db::DatabaseError>(
                  StrEq("Size Mismatch - Field NAME size is too small for data")));
}

}  // namespace
