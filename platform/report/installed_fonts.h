#pragma once

#include <string>

namespace report {

// Whether fontconfig has a face of this family on the machine, under its own
// name or one of its other names ("DejaVu Sans Condensed"); case and blanks
// do not count. A family fontconfig would only stand another face in for is
// not installed.
bool font_installed(const std::string& family);

}  // namespace report
