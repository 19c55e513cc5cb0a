#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/datamodule/dm_fixture.h"

namespace {

class MasaTest : public DataModuleTest {
 protected:
  MasaTest() {
    for (const char* values :
         {"(5, 'Salon 5', 1, 1, 0, null)", "(7, 'Salon 7', 1, 2, 15.5, '2024-03-01 12:00:00')",
          "(12, 'Teras 12', 1, 1, 0, null)"})
      db_.execute_main(
          "insert into T_MASA (MASA_ID, MASA_ADI, KULLANIM_ID, ACIK_KAPALI, TUTAR, "
          "ACILIS_TARIHI) values " +
          std::string(values));
  }

  std::string current_masa() { return dm_.Q_Masa.field_by_name("MASA_ID").as_string(); }
};

TEST_F(MasaTest, SelectStarReachesEveryColumnOfTheTable) {
  // Columns the service never names are reachable too.
  db_.execute_main("alter table T_MASA add BOLUM varchar(10)");
  dm_.Q_Masa.open();
  std::vector<Row> names;
  for (std::size_t i = 0; i < dm_.Q_Masa.field_count(); ++i)
    names.push_back({dm_.Q_Masa.field(i).name()});
  EXPECT_EQ(main_rows("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                      "where RDB$RELATION_NAME = 'T_MASA' order by RDB$FIELD_POSITION"),
            names);
  ASSERT_TRUE(dm_.Q_Masa.locate("MASA_ID", "7"));
  EXPECT_EQ("Salon 7", dm_.Q_Masa.field_by_name("masa_adi").as_string());
}

TEST_F(MasaTest, KeyPositioningComparesTheKeyAsText) {
  const struct {
    std::string key;
    bool found;
  } cases[] = {{"7", true},    {"07", false}, {" 7", false}, {"+7", false},
               {"7.0", false}, {"", false},   {"x", false}};
  dm_.Q_Masa.open();
  for (const auto& c : cases) {
    SCOPED_TRACE("key '" + c.key + "'");
    ASSERT_TRUE(dm_.Q_Masa.locate("MASA_ID", "12"));
    EXPECT_EQ(c.found, dm_.Q_Masa.locate("MASA_ID", c.key));
    // A miss leaves the cursor where it stood.
    EXPECT_EQ(c.found ? "7" : "12", current_masa());
  }
}

// Another program changes the row between our read and our write: the write sets the
// column it changed and leaves that program's changes standing.
TEST_F(MasaTest, EditWritesOnlyTheColumnsItSet) {
  dm_.Q_Masa.open();
  ASSERT_TRUE(dm_.Q_Masa.locate("MASA_ID", "7"));
  db_.execute_main(
      "update T_MASA set ACILIS_TARIHI = '2024-03-01 13:30:00', MASA_ADI = 'Bahce 7' "
      "where MASA_ID = 7");
  dm_.Q_Masa.edit();
  dm_.Q_Masa.field_by_name("TUTAR").set_as_float(42.5);
  dm_.Q_Masa.post();

  EXPECT_EQ(db::DatasetState::browse, dm_.Q_Masa.state());
  EXPECT_EQ("7", current_masa());
  // Committed at once by the after-post handler.
  EXPECT_EQ("1", main_.read("select count(*) from T_MASA where MASA_ID = 7 and TUTAR = 42.5 "
                            "and ACILIS_TARIHI = '2024-03-01 13:30:00' and MASA_ADI = 'Bahce 7' "
                            "and ACIK_KAPALI = 2 and KULLANIM_ID = 1"));
  EXPECT_EQ("2", main_.read("select count(*) from T_MASA where MASA_ID <> 7 and TUTAR = 0"));
}

}  // namespace
