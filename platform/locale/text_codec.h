#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/locale/regional_settings.h"

// The service speaks UTF-8; the databases hold text in the settings' database
// code set, and the machine's files and "ANSI" bodies are in its code set.
namespace locale {

// A code set that iconv does not know.
struct CodecError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Characters the code set cannot hold, and broken input, become '?'.
// Under a UTF-8 code set the text comes back as it was given, not copied.
std::string to_code_set(std::string utf8, const RegionalSettings& s = regional());
std::string from_code_set(std::string bytes, const RegionalSettings& s = regional());

// The same between UTF-8 and the databases' text, in the settings' database code set.
std::string to_database(std::string utf8, const RegionalSettings& s = regional());
std::string from_database(std::string bytes, const RegionalSettings& s = regional());
// How many bytes the databases store for utf8; counted without a copy under UTF-8.
std::size_t database_size(std::string_view utf8, const RegionalSettings& s = regional());

// Throws CodecError, naming it, when the databases' code set is one iconv
// cannot convert: start-up asks before a byte of text reaches a database.
void check_database_code_set(const RegionalSettings& s = regional());

}  // namespace locale
