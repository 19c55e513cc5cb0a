#pragma once

namespace db {

enum class FieldKind { small_integer, integer, large_integer, floating, date_time, string };

}  // namespace db
