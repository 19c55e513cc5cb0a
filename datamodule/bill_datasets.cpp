// Declarations of Q_Masa, Q_Adisyon and Q_AdisyonHareket.
#include <algorithm>

#include "datamodule/declarations.h"
#include "datamodule/statement_text.h"
#include "platform/db/field_def.h"

namespace {

using enum db::FieldKind;

constexpr std::string_view kMasaColumns[] = {"MASA_ID",     "MASA_ADI", "KULLANIM_ID",
                                             "ACIK_KAPALI", "TUTAR",    "ACILIS_TARIHI"};

constexpr db::FieldDef kAdisyonColumns[] = {
    {"ADISYON_ID", integer, 0, true},
    {"TARIH", date_time},
    {"FIS_NO", string, 20},
    {"IPTAL_ID", small_integer},
    {"TUTAR", floating},
    {"B_TUTAR", floating},
    {"K_TUTAR", floating},
    {"ACIKLAMA", string, 175},
    {"TAHSILAT_ID", small_integer},
    {"TAHSILAT_TURU", string, 20},
    {"MASA_ID", integer},
    {"TURU", string, 20},
    {"TURU_ID", small_integer},
    {"ACIK_KAPALI", small_integer},
    {"TARIH_2", date_time},
    {"ISKONTO", floating},
    {"ARA_TUTAR", floating},
    {"CARI_ID", small_integer},
    {"V_TUTAR", floating},
    {"MASA_ADI", string, 20},
    {"E_KULLANICI", string, 20},
    {"S_KULLANICI", string, 20},
    {"SILME_ID", small_integer},
    {"S_TARIH", date_time},
    {"I_KULLANICI", string, 20},
    {"I_GARSON", string, 20},
    {"GARSON", string, 20},
    {"GARSON_ID", small_integer},
    {"MASA_D", small_integer},
    {"CARI_BAKIYE", floating},
    {"CARI_ADI", string, 60},
};

constexpr db::FieldDef kAdisyonHareketColumns[] = {
    {"SN", integer, 0, true},
    {"MASA_ID", small_integer},
    {"STOK_ID", integer},
    {"ACIK_KAPALI", small_integer},
    {"IPTAL_ID", small_integer},
    {"FATURA_ID", integer},
    {"STOK_ADI", string, 50},
    {"SATIS_FIYATI", floating},
    {"MIKTAR", floating},
    {"TUTAR", floating},
    {"ISKONTO", floating},
    {"ISKONTO_TUTAR", floating},
    {"ARA_TUTAR", floating},
    {"DEGISEN_MIKTAR_ACIKLAMA", string, 100},
    {"ADISYON_ID", integer},
    {"TARIH", date_time},
    {"E_KULLANICI", string, 20},
    {"I_KULLANICI", string, 20},
    {"S_KULLANICI", string, 20},
    {"S_TARIH", date_time},
    {"I_GARSON", string, 20},
    {"MUTFAK_ACIKLAMA", string, 120},
    {"EK_MENU", string, 20},
    {"YAZDIR_KALAN", floating},
    {"YAZDIR_CIKAN", floating},
    {"SN_TUT", integer},
    {"GARSON", string, 20},
    {"GARSON_ID", small_integer},
    {"GRUBU_ID", small_integer},
    {"GRUBU", string, 40},
    {"MASA_D", small_integer},
    {"HABERLESME_ID", integer},
    {"DEGISEN_KAYIT_ID", small_integer},
    {"YAZDIRMA_DURUM", string, 20},
    {"MIKTAR_2", floating},
    {"TURU", string, 20},
    {"TURU_ID", small_integer},
    {"SILME_ID", small_integer},
    {"KAYIT_ID", small_integer},
    {"FIS_NO", string, 20},
    {"STOK_KODU", string, 20},
    {"ACIKLAMA", string, 50},
    {"BIRIM", string, 20},
    {"PARCA_ADISYON_MIKTAR", floating},
};

std::vector<std::string_view> names(std::span<const db::FieldDef> columns) {
  std::vector<std::string_view> out;
  for (const db::FieldDef& c : columns) out.push_back(c.column);
  return out;
}

}  // namespace

db::DatasetStatements Q_Masa_statements() {
  return row_statements({"select * from T_MASA"}, "T_MASA", "MASA_ID", kMasaColumns);
}

db::DatasetStatements Q_Adisyon_statements() {
  std::vector<std::string_view> columns = names(kAdisyonColumns);
  // The statements name SILME_ID before S_KULLANICI; the field objects the other way round.
  auto s_kullanici = std::ranges::find(columns, "S_KULLANICI");
  std::iter_swap(s_kullanici, s_kullanici + 1);
  return row_statements({"SELECT * FROM T_ADISYON ", "WHERE", "ACIK_KAPALI = 2 ", "AND",
                         "IPTAL_ID = 1", "AND", "TURU_ID = 1", ""},
                        "T_ADISYON", "ADISYON_ID", columns);
}

std::span<const db::FieldDef> Q_Adisyon_fields() { return kAdisyonColumns; }

db::GeneratorField Q_Adisyon_generator() { return {"ADISYON_ID", "T_ADISYON_ADISYON_ID_GEN", 1}; }

db::DatasetStatements Q_AdisyonHareket_statements() {
  return row_statements({"SELECT * FROM T_STOK_HAREKET", "WHERE", "ACIK_KAPALI = 2", "AND",
                         "IPTAL_ID=1", "ORDER BY SN"},
                        "T_STOK_HAREKET", "SN", names(kAdisyonHareketColumns));
}

std::span<const db::FieldDef> Q_AdisyonHareket_fields() { return kAdisyonHareketColumns; }

db::GeneratorField Q_AdisyonHareket_generator() { return {"SN", "T_STOK_HAREKET_SN_GEN", 1}; }
