#pragma once

#include <stdexcept>
#include <string_view>

inline constexpr std::string_view kNotValidInteger = "'%s' is not a valid integer value";
inline constexpr std::string_view kAppCaption = "TavrinPOS Mobil REST Server API V2";
inline constexpr std::string_view kNoDisplay =
    "s_TavrinREST: cannot open the display \"%s\"; it is a window program: run it on a "
    "desktop, or headless through extension-host (see README)";

// A text that is not an integer, in the words the user sees.
struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
