#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace web {

// Header names, charsets and action paths compare without regard to ASCII case.
inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace web
