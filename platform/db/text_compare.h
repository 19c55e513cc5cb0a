#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/case_blind.h"

namespace db {

// Names of fields, parameters and columns compare without regard to case
// (text::equals_ignoring_case); they are ASCII identifiers, so no locale takes part.
std::string upper(std::string_view text);

// Hash and equality of names without regard to case, for maps looked up by any string view.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept;
};
struct SameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    return text::equals_ignoring_case(a, b);
  }
};

}  // namespace db
