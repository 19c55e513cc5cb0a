#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodule/declarations.h"

namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

TEST(StatementsTest, MasaStatementsAreTheDeclaredLines) {
  db::DatasetStatements s = Q_Masa_statements();
  EXPECT_THAT(s.select, ElementsAre("select * from T_MASA"));
  EXPECT_THAT(
      s.insert,
      ElementsAre("insert into T_MASA",
                  "  (MASA_ID, MASA_ADI, KULLANIM_ID, ACIK_KAPALI, TUTAR, ACILIS_TARIHI)", "values",
                  "  (:MASA_ID, :MASA_ADI, :KULLANIM_ID, :ACIK_KAPALI, :TUTAR, "
                  ":ACILIS_TARIHI)"));
  EXPECT_THAT(s.modify,
              ElementsAre("update T_MASA", "set", "  MASA_ID = :MASA_ID,",
                          "  MASA_ADI = :MASA_ADI,", "  KULLANIM_ID = :KULLANIM_ID,",
                          "  ACIK_KAPALI = :ACIK_KAPALI,", "  TUTAR = :TUTAR,",
                          "  ACILIS_TARIHI = :ACILIS_TARIHI", "where", "  MASA_ID = :OLD_MASA_ID"));
  EXPECT_THAT(s.remove, ElementsAre("delete from T_MASA", "where", "  MASA_ID = :OLD_MASA_ID"));
  EXPECT_THAT(s.refresh, ElementsAre("Select ", "  MASA_ID,", "  MASA_ADI,", "  KULLANIM_ID,",
                                     "  ACIK_KAPALI,", "  TUTAR,", "  ACILIS_TARIHI",
                                     "from T_MASA ", "where", "  MASA_ID = :MASA_ID"));
}

// The columns as the bill and bill-line statements name them.
const Lines kAdisyonColumns = {
    "ADISYON_ID",  "TARIH",       "FIS_NO",      "IPTAL_ID",      "TUTAR",       "B_TUTAR",
    "K_TUTAR",     "ACIKLAMA",    "TAHSILAT_ID", "TAHSILAT_TURU", "MASA_ID",     "TURU",
    "TURU_ID",     "ACIK_KAPALI", "TARIH_2",     "ISKONTO",       "ARA_TUTAR",   "CARI_ID",
    "V_TUTAR",     "MASA_ADI",    "E_KULLANICI", "SILME_ID",      "S_KULLANICI", "S_TARIH",
    "I_KULLANICI", "I_GARSON",    "GARSON",      "GARSON_ID",     "MASA_D",      "CARI_BAKIYE",
    "CARI_ADI"};

const Lines kAdisyonHareketColumns = {"SN",
                                      "MASA_ID",
                                      "STOK_ID",
                                      "ACIK_KAPALI",
                                      "IPTAL_ID",
                                      "FATURA_ID",
                                      "STOK_ADI",
                                      "SATIS_FIYATI",
                                      "MIKTAR",
                                      "TUTAR",
                                      "ISKONTO",
                                      "ISKONTO_TUTAR",
                                      "ARA_TUTAR",
                                      "DEGISEN_MIKTAR_ACIKLAMA",
                                      "ADISYON_ID",
                                      "TARIH",
                                      "E_KULLANICI",
                                      "I_KULLANICI",
                                      "S_KULLANICI",
                                      "S_TARIH",
                                      "I_GARSON",
                                      "MUTFAK_ACIKLAMA",
                                      "EK_MENU",
                                      "YAZDIR_KALAN",
                                      "YAZDIR_CIKAN",
                                      "SN_TUT",
                                      "GARSON",
                                      "GARSON_ID",
                                      "GRUBU_ID",
                                      "GRUBU",
                                      "MASA_D",
                                      "HABERLESME_ID",
                                      "DEGISEN_KAYIT_ID",
                                      "YAZDIRMA_DURUM",
                                      "MIKTAR_2",
                                      "TURU",
                                      "TURU_ID",
                                      "SILME_ID",
                                      "KAYIT_ID",
                                      "FIS_NO",
                                      "STOK_KODU",
                                      "ACIKLAMA",
                                      "BIRIM",
                                      "PARCA_ADISYON_MIKTAR"};

struct BillCase {
  std::string dataset;
  db::DatasetStatements statements;
  Lines select;
  const Lines& columns;
  std::string first_set, last_set;  // the per-column lines of the modify, first and last
  std::size_t column_lines, param_lines;
  Lines remove;
};

std::vector<BillCase> bill_cases() {
  return {
      {"Q_Adisyon",
       Q_Adisyon_statements(),
       {"SELECT * FROM T_ADISYON ", "WHERE", "ACIK_KAPALI = 2 ", "AND", "IPTAL_ID = 1", "AND",
        "TURU_ID = 1", ""},
       kAdisyonColumns,
       "  ADISYON_ID = :ADISYON_ID,",
       "  CARI_ADI = :CARI_ADI",
       5,
       5,
       {"delete from T_ADISYON", "where", "  ADISYON_ID = :OLD_ADISYON_ID"}},
      {"Q_AdisyonHareket",
       Q_AdisyonHareket_statements(),
       {"SELECT * FROM T_STOK_HAREKET", "WHERE", "ACIK_KAPALI = 2", "AND", "IPTAL_ID=1",
        "ORDER BY SN"},
       kAdisyonHareketColumns,
       "  SN = :SN,",
       "  PARCA_ADISYON_MIKTAR = :PARCA_ADISYON_MIKTAR",
       7,
       8,
       {"delete from T_STOK_HAREKET", "where", "  SN = :OLD_SN"}},
  };
}

// The names of a per-column block, each line "  NAME..." up to the first blank or comma.
Lines leading_names(const Lines& lines, std::size_t from, std::size_t count) {
  Lines names;
  for (std::size_t i = from; i < from + count && i < lines.size(); ++i)
    names.push_back(lines[i].substr(2, lines[i].find_first_of(" ,", 2) - 2));
  return names;
}

// A wrapped insert list read back: its lines joined, "(" and ")" taken off, split at ", ".
Lines list_items(const Lines& lines, std::size_t from, std::size_t count) {
  std::string joined;
  for (std::size_t i = from; i < from + count; ++i) joined += lines[i].substr(i == from ? 3 : 2);
  joined.pop_back();
  Lines items;
  for (std::size_t at = 0, end; at <= joined.size(); at = end + 2) {
    end = std::min(joined.find(", ", at), joined.size());
    items.push_back(joined.substr(at, end - at));
  }
  return items;
}

TEST(StatementsTest, BillStatementsNameEveryColumnInTheDeclaredLayout) {
  for (const BillCase& c : bill_cases()) {
    SCOPED_TRACE(c.dataset);
    const db::DatasetStatements& s = c.statements;
    const std::string table = s.remove[0].substr(std::string("delete from ").size());
    const std::string key = c.columns[0];
    const std::size_t n = c.columns.size();
    EXPECT_EQ(c.select, s.select);
    EXPECT_EQ(c.remove, s.remove);

    ASSERT_EQ(n + 4, s.modify.size());
    EXPECT_EQ("update " + table, s.modify[0]);
    EXPECT_EQ("set", s.modify[1]);
    EXPECT_EQ(c.first_set, s.modify[2]);
    EXPECT_EQ(c.last_set, s.modify[n + 1]);
    EXPECT_EQ(c.columns, leading_names(s.modify, 2, n));
    EXPECT_THAT(Lines(s.modify.end() - 2, s.modify.end()),
                ElementsAre("where", "  " + key + " = :OLD_" + key));

    ASSERT_EQ(n + 4, s.refresh.size());
    EXPECT_EQ("Select ", s.refresh[0]);
    EXPECT_EQ("  " + key + ",", s.refresh[1]);
    EXPECT_EQ("  " + c.columns.back(), s.refresh[n]);
    EXPECT_EQ(c.columns, leading_names(s.refresh, 1, n));
    EXPECT_THAT(Lines(s.refresh.end() - 3, s.refresh.end()),
                ElementsAre("from " + table + " ", "where", "  " + key + " = :" + key));

    ASSERT_EQ(2 + c.column_lines + c.param_lines, s.insert.size());
    EXPECT_EQ("insert into " + table, s.insert[0]);
    EXPECT_EQ("values", s.insert[1 + c.column_lines]);
    for (std::size_t i = 1; i < s.insert.size(); ++i) {
      const std::string& line = s.insert[i];
      if (line == "values") continue;
      bool opens = i == 1 || i == 2 + c.column_lines;
      EXPECT_EQ(opens ? "  (" : "   ", line.substr(0, 3)) << line;
      EXPECT_NE(' ', line[3]) << line;
      EXPECT_NE(' ', line.back()) << line;
    }
    EXPECT_EQ(c.columns, list_items(s.insert, 1, c.column_lines));
    Lines params;
    for (const std::string& column : c.columns) params.push_back(":" + column);
    EXPECT_EQ(params, list_items(s.insert, 2 + c.column_lines, c.param_lines));
  }
}

struct FieldCase {
  std::string dataset;
  std::span<const db::FieldDef> fields;
  std::size_t count;
  std::string key;  // the one required key column, or none
};

TEST(StatementsTest, DeclaredFieldsRequireOnlyTheKeyAndSizeTheirStrings) {
  const FieldCase cases[] = {
      {"Q_Adisyon", Q_Adisyon_fields(), 31, "ADISYON_ID"},
      {"Q_AdisyonHareket", Q_AdisyonHareket_fields(), 44, "SN"},
      {"qryGrup", qryGrup_fields(), 3, "GRUBU_ID"},
      {"qryGarson", qryGarson_fields(), 2, "GARSON_ID"},
      {"qryAyar", qryAyar_fields(), 43, ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.dataset);
    EXPECT_EQ(c.count, c.fields.size());
    for (const db::FieldDef& f : c.fields) {
      EXPECT_EQ(f.column == c.key, f.required) << f.column;
      EXPECT_EQ(f.kind == db::FieldKind::string, f.size > 0) << f.column;
    }
  }
}

}  // namespace
