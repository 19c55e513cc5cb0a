#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/locale/regional_settings.h"
#include "platform/report/db_row_source.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

class ReportTest : public DataModuleTest {};

// The bill receipt reads all three report datasets; the kitchen ticket two of them.
TEST_F(ReportTest, TemplatesFindEveryReportDatasetByItsUserName) {
  dm_.SQL.set_sql({"select 'Ayran' as STOK_ADI, cast(2 as double precision) as MIKTAR,",
                   "cast(2.5 as double precision) as SATIS_FIYATI,",
                   "cast(5 as double precision) as TUTAR, 'Soguk' as MUTFAK_ACIKLAMA,",
                   "cast(2 as double precision) as YAZDIR_KALAN from RDB$DATABASE"});
  dm_.SQL_2.set_sql({"select cast(5 as double precision) as T_TUTAR,",
                     "cast(0 as double precision) as T_ISK,",
                     "cast(5 as double precision) as T_ARA_TUTAR, 1 as T_KAYIT,",
                     "cast(2 as double precision) as T_MIKTAR from RDB$DATABASE"});
  dm_.Q_Adisyon.open();
  dm_.SQL.open();
  dm_.SQL_2.open();
  dm_.ds_Dataset1.set_data_set(std::make_unique<report::DbRowSource>(dm_.Q_Adisyon),
                               report::RowScope::no_row);
  dm_.ds_Dataset2.set_data_set(std::make_unique<report::DbRowSource>(dm_.SQL));
  dm_.ds_DataSet3.set_data_set(std::make_unique<report::DbRowSource>(dm_.SQL_2));

  for (const char* name : {"adisyonfisi.fr3", "mutfakfisi.fr3"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(dm_.Report.load_from_file(std::string(TAVRIN_SOURCE_DIR "/templates/") + name));
    ASSERT_NO_THROW(dm_.Report.prepare_report(true, locale::RegionalSettings::turkish()));
    ASSERT_FALSE(dm_.Report.prepared_pages().empty());
    bool line_printed = false;
    for (const report::PreparedText& t : dm_.Report.prepared_pages()[0].texts)
      line_printed = line_printed || t.text == "Ayran";
    EXPECT_TRUE(line_printed);
  }
}

}  // namespace
