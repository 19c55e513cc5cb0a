#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_kind.h"
#include "platform/db/value.h"

namespace db {

// One result column, or one input place of a statement, as the server
// describes it.
struct Column {
  std::string name;      // the result's name for it (the alias when there is one)
  std::string relation;  // the table it comes from; empty for an expression
  std::string origin;    // that table's column
  short type = 0;        // SQL_* without the null flag
  short subtype = 0;     // text: the character set
  short scale = 0;
  short length = 0;  // bytes
};

bool is_text(const Column& c);       // CHAR or VARCHAR
bool is_binary(const Column& c);     // text in the OCTETS character set: never converted
bool is_date_time(const Column& c);  // TIMESTAMP, DATE or TIME
bool is_text_blob(const Column& c);  // BLOB SUB_TYPE TEXT: its text comes with the row
// The kind of field a dataset creates for the column; none for a type that
// no field here holds (the NULL of a bare parameter).
std::optional<FieldKind> natural_kind(const Column& c);
// Whether a declared field of this kind may bind to the column.
bool fits(FieldKind kind, const Column& c);
// Type names as the mismatch message gives them ("Integer", "String", ...).
std::string_view type_name(FieldKind kind);
std::string_view type_name(const Column& c);

// The first of `columns` named `name` (case-blind); none when there is none.
std::optional<std::size_t> column_index(const std::vector<Column>& columns, std::string_view name);
// Copies each of `values` (a row of `read`) into `row` (a row of `columns`)
// where a column of the same name is; the rest of `row` stays.
void take_by_name(const std::vector<Column>& columns, const std::vector<Column>& read,
                  const Row& values, Row& row);

}  // namespace db
