// Declarations of the catalogue queries and of the settings table component.
#include "datamodule/declarations.h"
#include "platform/db/field_def.h"

namespace {

using enum db::FieldKind;

constexpr db::FieldDef kGrupColumns[] = {
    {"GRUBU_ID", small_integer, 0, true},
    {"GRUBU", string, 40},
    {"SIRA_NO", small_integer},
};

constexpr db::FieldDef kGarsonColumns[] = {
    {"GARSON_ID", small_integer, 0, true},
    {"GARSON", string, 20},
};

constexpr db::FieldDef kAyarColumns[] = {
    {"STOK_GRUPLAMA", string, 20},
    {"NUMARATOR_AC", string, 20},
    {"MIKTAR_STRING", string, 20},
    {"TAHSILAT_KASA_SOR", string, 20},
    {"TAHSILAT_BANKA_SOR", string, 20},
    {"ADISYON_KAPANIS_TARIH", string, 20},
    {"ISKONTO_TURU", string, 20},
    {"STOK_ARAMA_OPSIYON", string, 20},
    {"YAZICI_1", string, 75},
    {"YAZICI_2", string, 75},
    {"KASA_EXTRE_OPSIYON", string, 20},
    {"KASA_H", small_integer},
    {"BANKA_H", small_integer},
    {"BANKA_EXTRE_OPSIYON", string, 20},
    {"CARI_H", small_integer},
    {"CARI_EXTRE_OPSIYON", string, 20},
    {"STOK_CASE", string, 20},
    {"CARI_CASE", string, 20},
    {"GRUBU_CASE", string, 20},
    {"GUNSONU_RAPOR_OP1", string, 20},
    {"GUNSONU_RAPOR_OP2", string, 20},
    {"TARIH_1", date_time},
    {"TARIH_2", date_time},
    {"SATISANALIZ_RAPOR_OP", string, 20},
    {"GELIRGIDER_RAPOR_OP", string, 20},
    {"ADISYON_H", small_integer},
    {"KULLANICI_ADI", string, 20},
    {"SIFRE", string, 20},
    {"BENI_HATIRLA", string, 20},
    {"TCP_ID", string, 20},
    {"TCP_ID_SURE", small_integer},
    {"YAZICI_3", string, 75},
    {"YAZICI_ID", string, 20},
    {"YAZICI_ID_OPSIYON", string, 20},
    {"YEDEK_1", string, 75},
    {"YEDEK_2", string, 75},
    {"YEDEK_OPSIYON", string, 20},
    {"YEDEK_SAYAC", integer},
    {"PANEL_ACILIS_OPSIYON", string, 20},
    {"GARSON_OPSIYON", string, 20},
    {"LOG_OPSIYON", string, 20},
    {"MOBIL_H", small_integer},
    {"MOBIL_IP", string, 30},
};

}  // namespace

std::vector<std::string> qryGrup_sql() { return {"select * from T_GRUBU", "ORDER BY SIRA_NO"}; }

std::span<const db::FieldDef> qryGrup_fields() { return kGrupColumns; }

std::vector<std::string> qryStok_sql() { return {"select * from T_STOK", "ORDER BY SIRA_NO"}; }

std::vector<std::string> qryGarson_sql() { return {"select * from T_GARSON"}; }

std::span<const db::FieldDef> qryGarson_fields() { return kGarsonColumns; }

std::span<const db::FieldDef> qryAyar_fields() { return kAyarColumns; }
