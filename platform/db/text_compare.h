#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace db {

// Names of fields, parameters and columns compare without regard to case;
// they are ASCII identifiers, so no locale takes part.
bool same_text(std::string_view a, std::string_view b);
std::string upper(std::string_view text);

// Hash and equality of names by same_text, for maps looked up by any string view.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept;
};
struct SameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return same_text(a, b); }
};

}  // namespace db
