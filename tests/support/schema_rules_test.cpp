#include <gtest/gtest.h>

#include <charconv>

#include "tests/support/isql.h"
#include "tests/support/test_database.h"

namespace {

double number(const std::string& text) {
  double v = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
  EXPECT_EQ(result.ptr, text.data() + text.size()) << "not a number: " << text;
  return v;
}

// The rules the service leaves to the main database, seen from outside as
// any program of the installation would see them.
class SchemaRules : public testing::Test {
 protected:
  // Inserts as the service's datasets do: every column named, NULL unless given.
  void insert_row(std::string_view table, const std::map<std::string, std::string>& given) {
    std::string columns, values;
    for (const IsqlRow& c : isql_select(db_.main_path(),
                                        "SELECT TRIM(RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS "
                                        "WHERE RDB$RELATION_NAME = '" +
                                            std::string(table) + "' ORDER BY RDB$FIELD_POSITION")) {
      const std::string& name = c.at("C");
      const auto value = given.find(name);
      columns += (columns.empty() ? "" : ", ") + name;
      values += (values.empty() ? "" : ", ") + (value == given.end() ? "NULL" : value->second);
    }
    db_.execute_main("INSERT INTO " + std::string(table) + " (" + columns + ") VALUES (" + values +
                     ")");
  }
  IsqlRow line(int sn) {
    return isql_select(db_.main_path(),
                       "SELECT * FROM T_STOK_HAREKET WHERE SN = " + std::to_string(sn))
        .at(0);
  }
  IsqlRow bill(int id) {
    return isql_select(db_.main_path(),
                       "SELECT * FROM T_ADISYON WHERE ADISYON_ID = " + std::to_string(id))
        .at(0);
  }

  TestDatabase db_{TestDatabase::Contents::demo};
};

TEST_F(SchemaRules, NewLineTakesTheProductAndOpenLiveCodes) {
  insert_row("T_STOK_HAREKET", {{"SN", "GEN_ID(T_STOK_HAREKET_SN_GEN, 1)"},
                                {"STOK_ID", "20"},
                                {"ADISYON_ID", "7"},
                                {"GARSON", "'Ayşe'"}});
  const IsqlRow l = line(1);
  EXPECT_EQ("Limonata", l.at("STOK_ADI"));
  EXPECT_EQ("ICE06", l.at("STOK_KODU"));
  EXPECT_EQ("Ayşe", l.at("GARSON"));
  EXPECT_EQ("2", l.at("ACIK_KAPALI"));
  EXPECT_EQ("1", l.at("IPTAL_ID"));
  EXPECT_EQ(55.5, number(l.at("SATIS_FIYATI")));
  EXPECT_EQ(1, number(l.at("MIKTAR")));
  EXPECT_EQ(55.5, number(l.at("TUTAR")));
  EXPECT_EQ(0, number(l.at("ISKONTO_TUTAR")));
  EXPECT_EQ(55.5, number(l.at("ARA_TUTAR")));
  EXPECT_EQ(0, number(l.at("YAZDIR_CIKAN")));
  EXPECT_EQ(1, number(l.at("YAZDIR_KALAN")));
  EXPECT_EQ("<null>", l.at("MUTFAK_ACIKLAMA"));
}

TEST_F(SchemaRules, NewLineKeepsWhatItWasGiven) {
  insert_row("T_STOK_HAREKET", {{"SN", "1"},
                                {"STOK_ID", "20"},
                                {"STOK_ADI", "'Özel Limonata'"},
                                {"STOK_KODU", "'OZEL'"},
                                {"SATIS_FIYATI", "10"},
                                {"MIKTAR", "2"},
                                {"ISKONTO", "10"},
                                {"ACIK_KAPALI", "1"},
                                {"IPTAL_ID", "2"},
                                {"YAZDIR_CIKAN", "0.5"}});
  const IsqlRow l = line(1);
  EXPECT_EQ("Özel Limonata", l.at("STOK_ADI"));
  EXPECT_EQ("OZEL", l.at("STOK_KODU"));
  EXPECT_EQ("1", l.at("ACIK_KAPALI"));
  EXPECT_EQ("2", l.at("IPTAL_ID"));
  EXPECT_EQ(20, number(l.at("TUTAR")));
  EXPECT_EQ(2, number(l.at("ISKONTO_TUTAR")));
  EXPECT_EQ(18, number(l.at("ARA_TUTAR")));
  EXPECT_EQ(1.5, number(l.at("YAZDIR_KALAN")));
}

TEST_F(SchemaRules, LineOfAnUnknownProductHasNoPriceAndNoAmount) {
  insert_row("T_STOK_HAREKET", {{"SN", "1"}, {"STOK_ID", "999"}, {"ADISYON_ID", "1"}});
  const IsqlRow l = line(1);
  EXPECT_EQ("<null>", l.at("STOK_ADI"));
  EXPECT_EQ("<null>", l.at("SATIS_FIYATI"));
  EXPECT_EQ(1, number(l.at("MIKTAR")));
  EXPECT_EQ(0, number(l.at("TUTAR")));
  EXPECT_EQ(0, number(l.at("ARA_TUTAR")));
}

TEST_F(SchemaRules, LineAmountsFollowEveryUpdate) {
  insert_row("T_STOK_HAREKET", {{"SN", "1"}, {"STOK_ID", "16"}, {"ADISYON_ID", "1"}});  // 60
  const struct {
    std::string_view set;
    double tutar, iskonto_tutar, ara_tutar, yazdir_kalan;
  } steps[] = {
      {"MIKTAR = 3", 180, 0, 180, 3},
      {"YAZDIR_CIKAN = MIKTAR", 180, 0, 180, 0},  // the kitchen ticket's update
      {"MIKTAR = 4", 240, 0, 240, 1},
      {"ISKONTO = 25", 240, 60, 180, 1},
      {"SATIS_FIYATI = 50", 200, 50, 150, 1},
      {"TUTAR = 1, ARA_TUTAR = 1, YAZDIR_KALAN = 9", 200, 50, 150, 1},  // derived, not stored
      {"MIKTAR = 2.5, ISKONTO = NULL", 125, 0, 125, -0.5},
      {"MIKTAR = NULL", 0, 0, 0, -3},
  };
  for (const auto& s : steps) {
    db_.execute_main("UPDATE T_STOK_HAREKET SET " + std::string(s.set) + " WHERE SN = 1");
    const IsqlRow l = line(1);
    EXPECT_EQ(s.tutar, number(l.at("TUTAR"))) << s.set;
    EXPECT_EQ(s.iskonto_tutar, number(l.at("ISKONTO_TUTAR"))) << s.set;
    EXPECT_EQ(s.ara_tutar, number(l.at("ARA_TUTAR"))) << s.set;
    EXPECT_EQ(s.yazdir_kalan, number(l.at("YAZDIR_KALAN"))) << s.set;
  }
}

TEST_F(SchemaRules, NewBillIsOpenLiveAndNamedAfterItsTable) {
  const auto open_bill = [&](std::string masa_id) {
    insert_row("T_ADISYON", {{"ADISYON_ID", "GEN_ID(T_ADISYON_ADISYON_ID_GEN, 1)"},
                             {"GARSON", "'Mehmet'"},
                             {"MASA_ID", masa_id},
                             {"TURU_ID", "1"},
                             {"TARIH", "CURRENT_TIMESTAMP"}});
  };
  open_bill("5");
  open_bill("99");  // no such table: the bill is made all the same
  const IsqlRow first = bill(1), second = bill(2);
  EXPECT_EQ("2", first.at("ACIK_KAPALI"));
  EXPECT_EQ("1", first.at("IPTAL_ID"));
  EXPECT_EQ("Bahçe 1", first.at("MASA_ADI"));
  EXPECT_EQ("<null>", second.at("MASA_ADI"));
  EXPECT_EQ("2", isql_select(db_.main_path(),
                             "SELECT COUNT(*) AS N FROM T_ADISYON "
                             "WHERE ACIK_KAPALI = 2 AND IPTAL_ID = 1 AND TURU_ID = 1")
                     .at(0)
                     .at("N"));
}

TEST_F(SchemaRules, BillKeepsTheCodesItWasGiven) {
  insert_row("T_ADISYON", {{"ADISYON_ID", "1"},
                           {"MASA_ID", "5"},
                           {"MASA_ADI", "'Eski Ad'"},
                           {"ACIK_KAPALI", "1"},
                           {"IPTAL_ID", "2"}});
  const IsqlRow b = bill(1);
  EXPECT_EQ("1", b.at("ACIK_KAPALI"));
  EXPECT_EQ("2", b.at("IPTAL_ID"));
  EXPECT_EQ("Eski Ad", b.at("MASA_ADI"));
  EXPECT_EQ("<null>", b.at("TURU_ID"));
}

// The service adds the settings row itself when the table is empty, setting
// only MOBIL_H; the key must not be its business.
TEST_F(SchemaRules, SettingsRowGetsAKeyOfItsOwn) {
  db_.execute_settings("INSERT INTO T_AYAR (AYAR_ID, MOBIL_H) VALUES (NULL, 3)");
  const auto rows =
      isql_select(db_.settings_path(), "SELECT AYAR_ID, MOBIL_H FROM T_AYAR ORDER BY AYAR_ID");
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("1", rows[0].at("AYAR_ID"));
  EXPECT_EQ("2", rows[1].at("AYAR_ID"));
  EXPECT_EQ("3", rows[1].at("MOBIL_H"));
}

}  // namespace
