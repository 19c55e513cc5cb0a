#include "platform/db/field.h"

#include <cmath>

#include "platform/db/civil_date.h"
#include "platform/db/messages.h"
#include "platform/locale/field_text.h"
#include "platform/locale/text_codec.h"

namespace db {

namespace {

std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

struct Range {
  double low, high;
};

Range range_of(FieldKind kind) {
  switch (kind) {
    case FieldKind::small_integer: return {-32768.0, 32767.0};
    case FieldKind::integer: return {-2147483648.0, 2147483647.0};
    default: return {-9223372036854775808.0, 9223372036854775807.0};
  }
}

bool is_integer(FieldKind kind) {
  return kind == FieldKind::small_integer || kind == FieldKind::integer ||
         kind == FieldKind::large_integer;
}

}  // namespace

std::string value_text(const Value& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&v)) return locale::float_text(*d);
  if (const auto* t = std::get_if<locale::DateTime>(&v)) return locale::date_time_text(*t);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

Field::Field(RowAccess& row, std::string name, FieldKind kind, int size, bool required)
    : row_(row), name_(std::move(name)), kind_(kind), size_(size), required_(required) {}

bool Field::is_null() const { return db::is_null(row_.value(column_)); }

const Value& Field::value() const {
  const Value& v = row_.value(column_);
  if (kind_ == FieldKind::blob && !db::is_null(v)) throw DatabaseError(fill(kBinaryBlob, {name_}));
  return v;
}

void Field::require_writable() const {
  if (kind_ == FieldKind::memo || kind_ == FieldKind::blob)
    throw DatabaseError(fill(kBlobWrite, {name_}));
}

std::string Field::as_string() const {
  const Value& v = value();
  const auto* s = std::get_if<std::string>(&v);
  if (s != nullptr && kind_ == FieldKind::string &&
      characters(*s) > static_cast<std::size_t>(size_))
    throw DatabaseError(fill(kSizeMismatch, {name_}));
  return value_text(v);
}

double Field::as_float() const {
  const Value& v = value();
  if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* t = std::get_if<locale::DateTime>(&v)) return serial(*t);
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (const auto parsed = locale::parse_float(*s)) return *parsed;
    throw DatabaseError(fill(kInvalidFloat, {*s, name_}));
  }
  return 0;
}

locale::DateTime Field::as_date_time() const {
  const Value& v = value();
  if (const auto* t = std::get_if<locale::DateTime>(&v)) return *t;
  if (db::is_null(v)) return locale::DateTime::zero();
  const std::string text = value_text(v);
  if (const auto parsed = locale::parse_date_time(text)) return *parsed;
  throw DatabaseError(fill(kInvalidDateTime, {text}));
}

void Field::set_as_string(std::string_view text) {
  require_writable();
  if (text.empty()) return row_.write(column_, Value{});
  switch (kind_) {
    case FieldKind::small_integer:
    case FieldKind::integer:
    case FieldKind::large_integer: {
      const auto n = locale::parse_integer(text);
      if (!n) throw DatabaseError(fill(kInvalidInteger, {text, name_}));
      return store_integer(static_cast<double>(*n), text);
    }
    case FieldKind::floating: {
      const auto d = locale::parse_float(text);
      if (!d) throw DatabaseError(fill(kInvalidFloat, {text, name_}));
      return row_.write(column_, *d);
    }
    case FieldKind::date_time: {
      const auto t = locale::parse_date_time(text);
      if (!t) throw DatabaseError(fill(kInvalidDateTime, {text}));
      return row_.write(column_, *t);
    }
    case FieldKind::string: return store_text(std::string(text));
    // The server takes "True" and "False" (any case) for a BOOLEAN.
    case FieldKind::boolean: return row_.write(column_, std::string(text));
    case FieldKind::memo:
    case FieldKind::blob: break;  // refused above
  }
}

void Field::set_as_float(double v) {
  require_writable();
  if (is_integer(kind_)) return store_integer(std::round(v), locale::float_text(v));
  if (kind_ == FieldKind::date_time) return row_.write(column_, from_serial(v));
  if (kind_ == FieldKind::string) return store_text(locale::float_text(v));
  row_.write(column_, v);
}

void Field::set_as_date_time(const locale::DateTime& v) {
  require_writable();
  if (kind_ == FieldKind::date_time) return row_.write(column_, v);
  if (kind_ == FieldKind::string) return store_text(locale::date_time_text(v));
  set_as_float(serial(v));
}

void Field::store_integer(double v, std::string_view text) {
  const Range r = range_of(kind_);
  if (v < r.low || v > r.high) {
    throw DatabaseError(fill(kOutOfRange, {locale::float_text(v), name_, locale::float_text(r.low),
                                           locale::float_text(r.high)}));
  }
  // Beyond 2^53 a double loses digits: take the exact value from the text.
  const auto exact = locale::parse_integer(text);
  row_.write(column_, exact ? *exact : static_cast<std::int64_t>(v));
}

void Field::store_text(std::string text) {
  // Cutting would lose what the caller sent without a word: refuse instead.
  // The size counts the bytes the column stores: a letter of the Turkish
  // alphabet is one under the till's code page, two under UTF-8.
  if (locale::database_size(text) > static_cast<std::size_t>(size_))
    throw DatabaseError(fill(kSizeMismatch, {name_}));
  row_.write(column_, std::move(text));
}

}  // namespace db
