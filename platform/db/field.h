#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/db/field_kind.h"
#include "platform/db/value.h"
#include "platform/locale/date_time.h"

namespace db {

// What a field reads and writes through: its dataset's current row.
class RowAccess {
 public:
  virtual const Value& value(std::size_t column) const = 0;
  // Throws "<dataset>: Dataset not in edit or insert mode" when not editing.
  virtual void write(std::size_t column, Value v) = 0;

 protected:
  ~RowAccess() = default;
};

// One column of a dataset's current row (the system's TField), read and
// written as text, number or date-time with the regional conversions. Owned
// by its dataset; valid while the dataset binds it (declared fields: for the
// dataset's life; created fields: until the dataset closes).
class Field {
 public:
  // `size`: a string field's size in characters.
  Field(RowAccess& row, std::string name, FieldKind kind, int size, bool required);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& name() const { return name_; }  // the column name
  FieldKind kind() const { return kind_; }
  int size() const { return size_; }
  bool required() const { return required_; }
  bool is_null() const;

  // A boolean reads "True" or "False", a memo its text; a binary BLOB that
  // is not NULL throws: it holds no text.
  std::string as_string() const;          // field text; NULL gives ""
  double as_float() const;                // NULL gives 0
  locale::DateTime as_date_time() const;  // NULL gives DateTime::zero()
  // REQUIRES: the dataset editing or inserting. "" stores NULL; a text that
  // does not convert throws and the field keeps its value. A memo or BLOB
  // field throws: nothing here writes BLOBs.
  void set_as_string(std::string_view text);
  void set_as_float(double v);
  void set_as_date_time(const locale::DateTime& v);

  // For the dataset: the column of the result the field reads.
  void bind(std::size_t column) { column_ = column; }
  std::size_t column() const { return column_; }

 private:
  const Value& value() const;  // throws for a binary BLOB that is not NULL
  void require_writable() const;
  void store_integer(double v, std::string_view text);
  void store_text(std::string text);

  RowAccess& row_;
  std::string name_;
  FieldKind kind_;
  int size_;
  bool required_;
  std::size_t column_ = 0;
};

// A value as field text: digits, regional float and date-time text, the
// text itself; NULL gives "".
std::string value_text(const Value& v);

}  // namespace db
