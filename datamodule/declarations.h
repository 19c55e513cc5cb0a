#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/db/dataset_statements.h"
#include "platform/db/field_def.h"

// What the data module's design declares for each dataset: its statements line
// by line, its declared field objects and its generator. The field objects live for
// the whole process.

db::DatasetStatements Q_Masa_statements();

db::DatasetStatements Q_Adisyon_statements();
std::span<const db::FieldDef> Q_Adisyon_fields();
db::GeneratorField Q_Adisyon_generator();

db::DatasetStatements Q_AdisyonHareket_statements();
std::span<const db::FieldDef> Q_AdisyonHareket_fields();
db::GeneratorField Q_AdisyonHareket_generator();

std::vector<std::string> qryGrup_sql();
std::span<const db::FieldDef> qryGrup_fields();
std::vector<std::string> qryStok_sql();
std::vector<std::string> qryGarson_sql();
std::span<const db::FieldDef> qryGarson_fields();

// Both connections' login, and both transactions' parameters.
std::vector<std::string> login_params();
std::vector<std::string> transaction_params();

inline constexpr std::string_view kAyarTable = "T_AYAR";
std::span<const db::FieldDef> qryAyar_fields();
