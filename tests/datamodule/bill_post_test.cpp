#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "datamodule/declarations.h"
#include "platform/locale/date_time.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

// A condition that holds when every declared column outside `filled` is NULL.
std::string all_null_but(std::span<const db::FieldDef> fields,
                         const std::set<std::string>& filled) {
  std::string where;
  for (const db::FieldDef& f : fields)
    if (!filled.contains(std::string(f.column)))
      where += " and " + std::string(f.column) + " is null";
  return where;
}

class BillPostTest : public DataModuleTest {
 protected:
  BillPostTest() {
    // A column left out of an insert would take its default; a column sent as NULL does not.
    db_.execute_main("alter table T_ADISYON alter column FIS_NO set default 'X'");
    db_.execute_main("alter table T_STOK_HAREKET alter column FIS_NO set default 'X'");
    db_.execute_main("insert into T_MASA (MASA_ID, MASA_ADI) values (4, 'Bahce 4')");
    db_.execute_main(
        "insert into T_STOK (STOK_ID, STOK_KODU, STOK_ADI, SATIS_FIYATI) "
        "values (11, 'K11', 'Ayran', 2.5)");
  }
};

TEST_F(BillPostTest, NewBillSendsEveryColumnAndShowsWhenTheDatabaseOpensIt) {
  const struct {
    std::string turu_id;
    bool listed;
  } cases[] = {{"1", true}, {"2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("TURU_ID " + c.turu_id);
    db::EditableDataset& q = dm_.Q_Adisyon;
    q.close();
    q.open();
    q.append();
    q.field_by_name("MASA_ID").set_as_string("4");
    q.field_by_name("TARIH").set_as_date_time(locale::DateTime::now());
    q.field_by_name("TURU_ID").set_as_string(c.turu_id);
    q.field_by_name("GARSON").set_as_string("Ali");
    q.post();

    std::string key = q.field_by_name("ADISYON_ID").as_string();
    EXPECT_EQ(main_.read("select gen_id(T_ADISYON_ADISYON_ID_GEN, 0) from RDB$DATABASE"), key);
    // Committed by the after-post handler: another attachment sees it at once.
    EXPECT_EQ((std::vector<Row>{{"4", c.turu_id, "Ali", "2", "1", "Bahce 4"}}),
              main_rows("select MASA_ID, TURU_ID, GARSON, ACIK_KAPALI, IPTAL_ID, MASA_ADI "
                        "from T_ADISYON where ADISYON_ID = " +
                        key));
    EXPECT_EQ("1", main_.read("select count(*) from T_ADISYON where ADISYON_ID = " + key +
                              all_null_but(Q_Adisyon_fields(),
                                           {"ADISYON_ID", "MASA_ID", "TARIH", "TURU_ID", "GARSON",
                                            "ACIK_KAPALI", "IPTAL_ID", "MASA_ADI"})));
    q.close();
    q.open();
    EXPECT_EQ(c.listed, q.locate("ADISYON_ID", key));
  }
}

TEST_F(BillPostTest, NewLineSendsEveryColumnAndShowsAfterReopen) {
  db::EditableDataset& q = dm_.Q_AdisyonHareket;
  q.open();
  q.insert();
  q.field_by_name("STOK_ID").set_as_string("11");
  q.field_by_name("ADISYON_ID").set_as_string("7");
  q.field_by_name("GARSON").set_as_string("Ali");
  q.post();

  std::string sn = q.field_by_name("SN").as_string();
  EXPECT_EQ(main_.read("select gen_id(T_STOK_HAREKET_SN_GEN, 0) from RDB$DATABASE"), sn);
  EXPECT_EQ((std::vector<Row>{{"11", "7", "Ali", "2", "1", "Ayran", "K11"}}),
            main_rows("select STOK_ID, ADISYON_ID, GARSON, ACIK_KAPALI, IPTAL_ID, STOK_ADI, "
                      "STOK_KODU from T_STOK_HAREKET where SN = " +
                      sn));
  EXPECT_EQ("1", main_.read("select count(*) from T_STOK_HAREKET where SN = " + sn +
                            all_null_but(
                                Q_AdisyonHareket_fields(),
                                {"SN", "STOK_ID", "ADISYON_ID", "GARSON", "ACIK_KAPALI", "IPTAL_ID",
                                 "STOK_ADI", "STOK_KODU", "SATIS_FIYATI", "MIKTAR", "TUTAR",
                                 "ISKONTO_TUTAR", "ARA_TUTAR", "YAZDIR_KALAN", "YAZDIR_CIKAN"})));
  q.close();
  q.open();
  ASSERT_TRUE(q.locate("SN", sn));
  EXPECT_EQ("Ayran", q.field_by_name("STOK_ADI").as_string());
}

}  // namespace
