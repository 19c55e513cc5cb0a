#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/date_time.h"
#include "platform/locale/regional_settings.h"

// Numbers and dates as the service shows and reads them. Nothing here looks
// at the C library's current locale: the settings passed in are the only
// source of separators and patterns.
namespace locale {

// General form, at most 15 significant digits, regional decimal separator,
// no grouping; exponent form ("1E20", "1,5E-7") beyond 15 digits or below 1E-4.
std::string float_text(double v, const RegionalSettings& s = regional());
// "###,###,##0.00" then the lira sign: "1.234,50₺" under Turkish settings.
std::string amount_text(double v, const RegionalSettings& s = regional());
// Short date, a blank, long time; the time left out when it is 00:00:00.
std::string date_time_text(const DateTime& v, const RegionalSettings& s = regional());

// Optional leading blanks, optional sign, decimal digits or hex digits after
// "$", "x" or "0x"; the whole text, nothing after. nullopt beyond 64 bits.
std::optional<std::int64_t> parse_integer(std::string_view text);
// The same reading, with how the number was written, for callers whose range
// depends on it (eight hex digits are 32 bits, whatever their sign bit).
struct IntegerText {
  std::int64_t value;
  int base;            // 10 or 16
  std::size_t digits;  // after the sign and the hex prefix
};
std::optional<IntegerText> read_integer(std::string_view text);
// Regional decimal separator, no grouping, optional exponent, blanks around.
std::optional<double> parse_float(std::string_view text, const RegionalSettings& s = regional());
// Short date in the settings' order and separator, then optionally a blank
// and a time "H:mm[:ss]" with an optional day half ("AM"/"PM" or the settings').
std::optional<DateTime> parse_date_time(std::string_view text,
                                        const RegionalSettings& s = regional());

}  // namespace locale
