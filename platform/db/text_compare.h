#pragma once

#include <string>
#include <string_view>

namespace db {

// Names of fields, parameters and columns compare without regard to case;
// they are ASCII identifiers, so no locale takes part.
bool same_text(std::string_view a, std::string_view b);
std::string upper(std::string_view text);

}  // namespace db
