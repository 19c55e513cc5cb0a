#pragma once

#include <string_view>

#include "platform/db/field_kind.h"

namespace db {

// One declared field object, as the data module's description gives it.
struct FieldDef {
  std::string_view name;    // "Q_AdisyonHareketSN"
  std::string_view column;  // "SN"
  FieldKind kind;
  int size = 0;                  // strings: characters; 0 takes the default of 20
  std::string_view origin = {};  // "T_STOK_HAREKET.SN" or empty
  bool required = false;
  bool key = false;
};

}  // namespace db
