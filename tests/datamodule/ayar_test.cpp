#include <gtest/gtest.h>

#include <string>

#include "tests/datamodule/dm_fixture.h"

namespace {

class AyarTest : public DataModuleTest {
 protected:
  void add_row(int key, const std::string& gruplama) {
    db_.execute_settings("insert into T_AYAR (AYAR_ID, STOK_GRUPLAMA) values (" +
                         std::to_string(key) + ", '" + gruplama + "')");
  }
  std::string field(const char* name) { return dm_.qryAyar.field_by_name(name).as_string(); }
};

TEST_F(AyarTest, FirstRowIsTheLowestPrimaryKey) {
  add_row(3, "C");
  add_row(1, "A");
  add_row(2, "B");
  dm_.qryAyar.open();
  EXPECT_EQ("A", field("STOK_GRUPLAMA"));
}

TEST_F(AyarTest, EditOnAnEmptyTableInsertsTheRow) {
  dm_.qryAyar.open();
  ASSERT_TRUE(dm_.qryAyar.eof());
  EXPECT_EQ("", field("MOBIL_H"));
  dm_.qryAyar.edit();
  EXPECT_EQ(db::DatasetState::insert, dm_.qryAyar.state());
  dm_.qryAyar.field_by_name("MOBIL_H").set_as_string("1");
  dm_.qryAyar.post();
  EXPECT_EQ((std::vector<Row>{{"1", ""}}),
            settings_rows("select MOBIL_H, STOK_GRUPLAMA from T_AYAR"));
  // Committed by the after-post handler.
  EXPECT_EQ("1", settings_.read("select MOBIL_H from T_AYAR"));
}

// Another program renumbers the row and sets a printer after our read: the write still
// finds the row by its row key and leaves the printer standing.
TEST_F(AyarTest, WriteChangesOnlyTheRowReadAndTheColumnSet) {
  add_row(1, "A");
  add_row(2, "B");
  dm_.qryAyar.open();
  db_.execute_settings("update T_AYAR set AYAR_ID = 9, YAZICI_1 = 'Mutfak' where AYAR_ID = 1");
  dm_.qryAyar.edit();
  dm_.qryAyar.field_by_name("MOBIL_H").set_as_string("1");
  dm_.qryAyar.post();

  EXPECT_EQ((std::vector<Row>{{"9", "1", "Mutfak", "A"}}),
            settings_rows("select AYAR_ID, MOBIL_H, YAZICI_1, STOK_GRUPLAMA from T_AYAR "
                          "where MOBIL_H is not null"));
  EXPECT_EQ("1", settings_.read("select count(*) from T_AYAR where MOBIL_H is not null"));
}

}  // namespace
