#include "platform/db/column.h"

#include <ibase.h>

#include "platform/text/case_blind.h"

namespace db {

namespace {

constexpr short kOctets = 1;    // the binary character set
constexpr short kTextBlob = 1;  // BLOB SUB_TYPE TEXT

bool is_whole(const Column& c) {
  return c.type == SQL_SHORT || c.type == SQL_LONG || c.type == SQL_INT64;
}

bool is_floating(const Column& c) {
  return c.type == SQL_FLOAT || c.type == SQL_DOUBLE || c.type == SQL_D_FLOAT;
}

}  // namespace

bool is_text(const Column& c) { return c.type == SQL_TEXT || c.type == SQL_VARYING; }

bool is_binary(const Column& c) { return is_text(c) && (c.subtype & 0xFF) == kOctets; }

bool is_date_time(const Column& c) {
  return c.type == SQL_TIMESTAMP || c.type == SQL_TYPE_DATE || c.type == SQL_TYPE_TIME;
}

bool is_text_blob(const Column& c) { return c.type == SQL_BLOB && c.subtype == kTextBlob; }

std::optional<FieldKind> natural_kind(const Column& c) {
  if (is_whole(c) && c.scale < 0) return FieldKind::floating;
  switch (c.type) {
    case SQL_SHORT: return FieldKind::small_integer;
    case SQL_LONG: return FieldKind::integer;
    case SQL_INT64: return FieldKind::large_integer;
  }
  if (is_floating(c)) return FieldKind::floating;
  if (is_date_time(c)) return FieldKind::date_time;
  if (is_text(c)) return FieldKind::string;
  if (c.type == SQL_BOOLEAN) return FieldKind::boolean;
  if (is_text_blob(c)) return FieldKind::memo;
  if (c.type == SQL_BLOB || c.type == SQL_ARRAY) return FieldKind::blob;
  return std::nullopt;
}

bool fits(FieldKind kind, const Column& c) {
  switch (kind) {
    case FieldKind::small_integer:
    case FieldKind::integer: return (c.type == SQL_SHORT || c.type == SQL_LONG) && c.scale == 0;
    case FieldKind::large_integer: return is_whole(c) && c.scale == 0;
    // A NUMERIC with up to four decimals is a BCD value, not a floating one.
    case FieldKind::floating: return is_floating(c) || (is_whole(c) && c.scale < -4);
    case FieldKind::date_time: return c.type == SQL_TIMESTAMP || c.type == SQL_TYPE_DATE;
    case FieldKind::string: return is_text(c);
    case FieldKind::boolean: return c.type == SQL_BOOLEAN;
    case FieldKind::memo: return is_text_blob(c);
    case FieldKind::blob: return c.type == SQL_BLOB || c.type == SQL_ARRAY;
  }
  return false;
}

std::string_view type_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::small_integer: return "SmallInt";
    case FieldKind::integer: return "Integer";
    case FieldKind::large_integer: return "Largeint";
    case FieldKind::floating: return "Float";
    case FieldKind::date_time: return "DateTime";
    case FieldKind::string: return "String";
    case FieldKind::boolean: return "Boolean";
    case FieldKind::memo: return "Memo";
    case FieldKind::blob: return "Blob";
  }
  return "Unknown";
}

std::string_view type_name(const Column& c) {
  if (is_whole(c) && c.scale < 0) return c.scale < -4 ? "FMTBcd" : "BCD";
  switch (c.type) {
    case SQL_TYPE_DATE: return "Date";
    case SQL_TYPE_TIME: return "Time";
  }
  if (const auto kind = natural_kind(c)) return type_name(*kind);
  return "Unknown";
}

std::optional<std::size_t> column_index(const std::vector<Column>& columns, std::string_view name) {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (text::equals_ignoring_case(columns[i].name, name)) return i;
  return std::nullopt;
}

void take_by_name(const std::vector<Column>& columns, const std::vector<Column>& read,
                  const Row& values, Row& row) {
  for (std::size_t i = 0; i < read.size(); ++i)
    if (const auto at = column_index(columns, read[i].name)) row[*at] = values[i];
}

}  // namespace db
