#pragma once

#include <string_view>

// Every text this layer shows. Callers and tests compare them word for word.
namespace locale {

inline constexpr std::string_view kCannotConvert = "Cannot convert text between %s and %s";
inline constexpr std::string_view kDatabaseCodePageUnknown =
    "The databases' code page \"%s\" (%s) is not one this machine can convert; \"iconv -l\" "
    "lists those it can";

}  // namespace locale
