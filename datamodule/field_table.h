#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_def.h"

// One column of a dataset's declared field objects. Size counts characters and
// matters for strings only; key columns are the required ones.
struct DeclaredColumn {
  std::string_view column;
  db::FieldKind kind;
  int size = 0;
  bool key = false;
};

// The declared field objects of one dataset, built from its column table: each is
// named dataset plus column and, when an origin table is given, has "TABLE.COLUMN"
// as origin. Owns the texts its FieldDefs view; keep it alive as long as the dataset.
class FieldTable {
 public:
  FieldTable(std::string_view dataset, std::string_view origin_table,
             std::span<const DeclaredColumn> columns);
  FieldTable(const FieldTable&) = delete;
  FieldTable& operator=(const FieldTable&) = delete;

  std::span<const db::FieldDef> defs() const { return defs_; }

 private:
  std::deque<std::string> texts_;  // a deque: growing it never moves the texts the defs view
  std::vector<db::FieldDef> defs_;
};
