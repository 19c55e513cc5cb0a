#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/messages.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

// A request that fails half way leaves its change pending; the web module drops it so
// that no later request posts it, neither by Post nor by moving the dataset.
class PendingChangeTest : public DataModuleTest {
 protected:
  PendingChangeTest() {
    db_.execute_main("insert into T_MASA (MASA_ID, MASA_ADI, TUTAR) values (5, 'Salon 5', 0)");
    db_.execute_main("insert into T_MASA (MASA_ID, MASA_ADI, TUTAR) values (7, 'Salon 7', 15)");
    db_.execute_main(
        "insert into T_STOK (STOK_ID, STOK_ADI, SATIS_FIYATI) values (11, 'Ayran', 2)");
    db_.execute_main("alter table T_MASA add constraint CK_MASA_TUTAR check (TUTAR < 1000)");
    db_.execute_main(
        "alter table T_STOK_HAREKET add constraint CK_HAREKET_STOK check (STOK_ID > 0)");
  }
};

TEST_F(PendingChangeTest, FailedEditIsDroppedNotPostedLater) {
  const struct {
    std::string failure;
    std::function<void(db::Dataset&)> fail;
  } cases[] = {
      {"another program holds the row",
       [this](db::Dataset& q) {
         main_.hold("update T_MASA set KULLANIM_ID = 3 where MASA_ID = 7");
         q.field_by_name("TUTAR").set_as_float(99);
         q.post();
       }},
      {"a constraint rejects the post",
       [](db::Dataset& q) {
         q.field_by_name("TUTAR").set_as_float(5000);
         q.post();
       }},
      {"a later field write fails",
       [](db::Dataset& q) {
         q.field_by_name("TUTAR").set_as_float(99);
         q.field_by_name("KULLANIM_ID").set_as_string("bir");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    db::EditableDataset& q = dm_.Q_Masa;
    q.open();
    ASSERT_TRUE(q.locate("MASA_ID", "7"));
    q.edit();
    EXPECT_THROW(c.fail(q), db::DatabaseError);
    ASSERT_EQ(db::DatasetState::edit, q.state());

    dm_.recover_from_failure(false);
    main_.release();
    EXPECT_EQ(db::DatasetState::browse, q.state());
    EXPECT_EQ(15.0, q.field_by_name("TUTAR").as_float());
    // Moving would post a pending change that had fields written.
    ASSERT_TRUE(q.locate("MASA_ID", "5"));
    EXPECT_EQ("15", main_.read("select TUTAR from T_MASA where MASA_ID = 7"));

    // The next request starts clean.
    ASSERT_TRUE(q.locate("MASA_ID", "7"));
    q.edit();
    q.field_by_name("TUTAR").set_as_float(20);
    q.post();
    EXPECT_EQ("20", main_.read("select TUTAR from T_MASA where MASA_ID = 7"));
    db_.execute_main("update T_MASA set TUTAR = 15 where MASA_ID = 7");
    q.close();
  }
}

TEST_F(PendingChangeTest, FailedInsertIsDroppedNotPostedLater) {
  db::EditableDataset& q = dm_.Q_AdisyonHareket;
  q.open();
  q.insert();
  q.field_by_name("STOK_ID").set_as_string("-1");
  q.field_by_name("ADISYON_ID").set_as_string("3");
  EXPECT_THROW(q.post(), db::DatabaseError);

  dm_.recover_from_failure(false);
  EXPECT_EQ(db::DatasetState::browse, q.state());
  EXPECT_TRUE(q.eof());

  q.insert();
  q.field_by_name("STOK_ID").set_as_string("11");
  q.post();
  EXPECT_EQ("1", main_.read("select count(*) from T_STOK_HAREKET"));
  EXPECT_EQ("11", main_.read("select STOK_ID from T_STOK_HAREKET"));
  q.close();
  q.open();
  EXPECT_EQ("11", q.field_by_name("STOK_ID").as_string());
  q.next();
  EXPECT_TRUE(q.eof());
}

}  // namespace
