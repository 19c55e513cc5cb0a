#pragma once

namespace db {

// memo: text BLOB, read as its text; blob: binary BLOB or ARRAY, never read.
enum class FieldKind {
  small_integer,
  integer,
  large_integer,
  floating,
  date_time,
  string,
  boolean,
  memo,
  blob
};

}  // namespace db
