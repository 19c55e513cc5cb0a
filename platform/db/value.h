#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/locale/date_time.h"

namespace db {

// One column's value in a row: NULL, a whole number, a floating number, a
// date-time, or text (UTF-8; the raw bytes for a binary column such as the
// row key).
using Value = std::variant<std::monostate, std::int64_t, double, locale::DateTime, std::string>;
using Row = std::vector<Value>;

// The most bytes of one value that the client library can pass to the server:
// it keeps a value's length in a short.
inline constexpr std::size_t kMaxValueBytes = std::numeric_limits<short>::max();

inline bool is_null(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace db
