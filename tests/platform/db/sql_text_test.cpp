#include "platform/db/sql_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(SqlTextTest, PlaceholdersOutsideQuotesBecomeMarks) {
  const struct {
    std::string_view in, out;
    std::vector<std::string> names;
  } cases[] = {
      {"a = :X and b = :x", "a = ? and b = ?", {"X", "x"}},
      {"a = ':X' and b = :Y", "a = ':X' and b = ?", {"Y"}},
      {"a = 'it''s :X' or b = :OLD_SN", "a = 'it''s :X' or b = ?", {"OLD_SN"}},
      {"\":Q\" = :P1", "\":Q\" = ?", {"P1"}},
      {"a = :", "a = :", {}},
  };
  for (const auto& c : cases) {
    const db::ParsedSql parsed = db::parse_placeholders(c.in);
    EXPECT_EQ(c.out, parsed.text) << c.in;
    EXPECT_EQ(c.names, parsed.names) << c.in;
  }
}

TEST(SqlTextTest, UpdateKeepsOnlyChosenAssignments) {
  const std::string update =
      "update T_MASA\nset\n  MASA_ID = :MASA_ID,\n  MASA_ADI = :MASA_ADI,\n"
      "  TUTAR = coalesce(:TUTAR, 0),\n  ACIK_KAPALI = :ACIK_KAPALI\nwhere\n"
      "  MASA_ID = :OLD_MASA_ID";
  const struct {
    std::vector<std::string> keep;
    std::string out;
  } cases[] = {
      {{"TUTAR"}, "update T_MASA\nset TUTAR = coalesce(:TUTAR, 0) where\n  MASA_ID = :OLD_MASA_ID"},
      {{"MASA_ADI", "ACIK_KAPALI"},
       "update T_MASA\nset MASA_ADI = :MASA_ADI, ACIK_KAPALI = :ACIK_KAPALI where\n"
       "  MASA_ID = :OLD_MASA_ID"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const auto keep = [&](std::string_view column) {
      return std::find(c.keep.begin(), c.keep.end(), column) != c.keep.end();
    };
    EXPECT_EQ(c.out, db::restrict_update(update, keep)) << testing::PrintToString(c.keep);
  }
}

}  // namespace
