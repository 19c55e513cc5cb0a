#pragma once

#include <algorithm>
#include <string_view>

namespace text {

// Header names, charsets, action paths and dataset names compare without
// regard to ASCII case, whatever the process's locale says: under Turkish
// rules the C library's tolower('I') is 'I', and the window's toolkit puts
// the process under the environment's rules.
inline bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a == b) return true;  // the usual case, spelled alike
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace text
