#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/locale/regional_settings.h"

// The service speaks UTF-8; the database holds text in the settings' code set.
namespace locale {

// A code set that iconv does not know.
struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Characters the code set cannot hold, and broken input, become '?'.
// Under a UTF-8 code set the text comes back as it was given, not copied.
std::string to_code_set(std::string utf8, const RegionalSettings& s = regional());
std::string from_code_set(std::string bytes, const RegionalSettings& s = regional());

}  // namespace locale
