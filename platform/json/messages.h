#pragma once

#include <stdexcept>
#include <string_view>

namespace json {

inline constexpr std::string_view kNotValidInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kNotValidFloat = "'%s' is not a valid floating point value";

// The failures of this layer; what() is the message word for word.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace json
