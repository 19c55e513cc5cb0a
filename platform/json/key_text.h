#pragma once

#include <string>

#include "platform/json/value.h"
#include "platform/locale/regional_settings.h"

namespace json {

// A value as the resources read a key of a request body: a string's characters;
// a number as written in the machine's regional notation (a literal of 12 or more
// characters without "." as a 64-bit integer); "true", "false", "null"; an object
// or array as "". Throws JsonError for a number that does not fit its reading.
std::string key_text(const Value& v, const locale::RegionalSettings& regional);

}  // namespace json
