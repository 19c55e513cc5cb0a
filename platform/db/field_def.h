#pragma once

#include <string_view>

#include "platform/db/field_kind.h"

namespace db {

// One declared field: the column it reads, how, and whether a new row needs it.
struct FieldDef {
  std::string_view column;  // "SN"
  FieldKind kind;
  int size = 0;  // strings: characters; 0 takes the default of 20
  bool required = false;
};

}  // namespace db
