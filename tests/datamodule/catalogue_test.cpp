#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/messages.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

class CatalogueTest : public DataModuleTest {};

TEST_F(CatalogueTest, GroupsComeInTheirSortOrder) {
  for (const char* values : {"(1, 'Icecek', 3)", "(2, 'Tatli', 1)", "(3, 'Corba', 2)"})
    db_.execute_main("insert into T_GRUBU (GRUBU_ID, GRUBU, SIRA_NO) values " +
                     std::string(values));
  std::vector<std::string> groups;
  for (dm_.qryGrup.open(); !dm_.qryGrup.eof(); dm_.qryGrup.next())
    groups.push_back(dm_.qryGrup.field_by_name("GRUBU").as_string());
  EXPECT_EQ((std::vector<std::string>{"Tatli", "Corba", "Icecek"}), groups);
}

// The waiter's name is declared 20 characters wide; another program of the installation
// may have widened the column and stored a longer one.
TEST_F(CatalogueTest, LongerNameThanDeclaredFailsToRead) {
  db_.execute_main("alter table T_GARSON alter column GARSON type varchar(30)");
  db_.execute_main("insert into T_GARSON (GARSON_ID, GARSON) values (1, '" + std::string(25, 'G') +
                   "')");
  EXPECT_THAT(
      [&] {
        dm_.qryGarson.open();
        dm_.qryGarson.field_by_name("GARSON").as_string();
      },
      testing::ThrowsMessage<db::DatabaseError>(
          testing::StrEq("Size Mismatch - Field GARSON size is too small for data")));
}

}  // namespace
