#include <gtest/gtest.h>

#include <span>
#include <string>

#include "datamodule/declarations.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

class OpenTest : public DataModuleTest {};

// Opening prepares every statement of the dataset on the server and binds its declared
// field objects, so this fails on any column or type the database does not have.
TEST_F(OpenTest, EveryDatasetOpensAndBindsItsDeclaredFields) {
  const struct {
    db::Dataset& dataset;
    std::span<const db::FieldDef> declared;
  } cases[] = {
      {dm_.Q_Masa, {}},
      {dm_.Q_Adisyon, Q_Adisyon_fields()},
      {dm_.qryGrup, qryGrup_fields()},
      {dm_.qryStok, {}},
      {dm_.Q_AdisyonHareket, Q_AdisyonHareket_fields()},
      {dm_.qryAyar, qryAyar_fields()},
      {dm_.qryGarson, qryGarson_fields()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataset.name());
    ASSERT_NO_THROW(c.dataset.open());
    EXPECT_EQ(db::DatasetState::browse, c.dataset.state());
    if (c.declared.empty()) {
      EXPECT_GT(c.dataset.field_count(), 0u);
      continue;
    }
    // Columns without a declared field object are not reachable.
    EXPECT_EQ(c.declared.size(), c.dataset.field_count());
    for (const db::FieldDef& f : c.declared) {
      db::Field& field = c.dataset.field_by_name(f.column);
      EXPECT_EQ(f.kind, field.kind()) << f.column;
    }
  }
  EXPECT_TRUE(dm_.IBTransaction1.active());
  EXPECT_TRUE(dm_.IBTransaction2.active());
}

}  // namespace
