#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "datamodule/declarations.h"
#include "tests/datamodule/dm_fixture.h"

namespace {

// A column as the database's system tables describe it.
struct StoredColumn {
  int type = 0;
  int scale = 0;
};

// Field types of RDB$FIELDS.
constexpr int kSmallint = 7, kInteger = 8, kFloat = 10, kDate = 12, kChar = 14, kBigint = 16,
              kDouble = 27, kTimestamp = 35, kVarchar = 37;

bool in_family(db::FieldKind kind, const StoredColumn& c) {
  bool exact = c.scale == 0;
  switch (kind) {
    case db::FieldKind::small_integer:
    case db::FieldKind::integer: return exact && (c.type == kSmallint || c.type == kInteger);
    case db::FieldKind::large_integer: return exact && c.type == kBigint;
    case db::FieldKind::floating:  // NUMERIC and DECIMAL only with more than four decimals
      return c.type == kFloat || c.type == kDouble ||
             (c.scale < -4 && (c.type == kSmallint || c.type == kInteger || c.type == kBigint));
    case db::FieldKind::date_time: return c.type == kTimestamp || c.type == kDate;
    case db::FieldKind::string: return c.type == kChar || c.type == kVarchar;
    case db::FieldKind::boolean:
    case db::FieldKind::memo:
    case db::FieldKind::blob: return false;  // no declared field of the module is one of these
  }
  return false;
}

std::map<std::string, StoredColumn> stored_columns(db::Dataset& on, const std::string& table) {
  std::map<std::string, StoredColumn> columns;
  for (const Row& r : rows(on.database(), on.transaction(),
                           "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, "
                           "coalesce(f.RDB$FIELD_SCALE, 0) from RDB$RELATION_FIELDS rf "
                           "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                           "where rf.RDB$RELATION_NAME = '" +
                               table + "'"))
    columns[r[0]] = {std::stoi(r[1]), std::stoi(r[2])};
  return columns;
}

// The columns of a modify statement's "  NAME = :NAME," lines.
std::set<std::string> modified_columns(const db::DatasetStatements& s) {
  std::set<std::string> columns;
  for (const std::string& line : s.modify)
    if (std::size_t eq = line.find(" = :"); eq != std::string::npos && line != s.modify.back())
      columns.insert(line.substr(2, eq - 2));
  return columns;
}

class SchemaTest : public DataModuleTest {};

TEST_F(SchemaTest, DeclaredFieldsAreColumnsOfTheirFamily) {
  const struct {
    std::string table;
    std::span<const db::FieldDef> fields;
    db::Dataset& dataset;
  } cases[] = {
      {"T_ADISYON", Q_Adisyon_fields(), dm_.Q_Adisyon},
      {"T_STOK_HAREKET", Q_AdisyonHareket_fields(), dm_.Q_AdisyonHareket},
      {"T_GRUBU", qryGrup_fields(), dm_.qryGrup},
      {"T_GARSON", qryGarson_fields(), dm_.qryGarson},
      {std::string(kAyarTable), qryAyar_fields(), dm_.qryAyar},
  };
  for (const auto& c : cases) {
    std::map<std::string, StoredColumn> stored = stored_columns(c.dataset, c.table);
    ASSERT_FALSE(stored.empty()) << c.table;
    for (const db::FieldDef& f : c.fields) {
      std::string column(f.column);
      auto it = stored.find(column);
      ASSERT_NE(stored.end(), it) << c.table << "." << column;
      EXPECT_TRUE(in_family(f.kind, it->second))
          << c.table << "." << column << " type " << it->second.type;
    }
  }
}

TEST_F(SchemaTest, StatementsNameOnlyColumnsOfTheirTable) {
  const struct {
    std::string table;
    db::DatasetStatements statements;
    std::span<const db::FieldDef> fields;
  } cases[] = {
      {"T_MASA", Q_Masa_statements(), {}},
      {"T_ADISYON", Q_Adisyon_statements(), Q_Adisyon_fields()},
      {"T_STOK_HAREKET", Q_AdisyonHareket_statements(), Q_AdisyonHareket_fields()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    std::map<std::string, StoredColumn> stored = stored_columns(dm_.Q_Masa, c.table);
    std::set<std::string> named = modified_columns(c.statements);
    for (const std::string& column : named) EXPECT_TRUE(stored.contains(column)) << column;
    if (c.fields.empty()) continue;
    // The statements write exactly the declared columns.
    std::set<std::string> declared;
    for (const db::FieldDef& f : c.fields) declared.insert(std::string(f.column));
    EXPECT_EQ(declared, named);
  }
}

}  // namespace
