#pragma once

#include <string>
#include <string_view>

// The regional settings a test program runs under, LC_ALL as CTest sets it for
// each run of a program registered under several locales, and how the service
// writes numbers and dates under them. A program started by hand without
// LC_ALL runs under tr_TR.UTF-8, the restaurant's.
struct RegionalRun {
  std::string_view lc_all;
  char decimal_separator;
  char thousand_separator;
  std::string_view date_format;  // strftime's, for the short date

  // A number written with ',' grouping and a '.' decimal point ("1,670.50"),
  // in this run's notation.
  std::string number(std::string_view us_text) const;
  std::string amount(std::string_view us_text) const { return number(us_text) + "₺"; }
  // As a JSON answer carries it: the lira sign escaped.
  std::string json_amount(std::string_view us_text) const { return number(us_text) + "\\u20BA"; }
  std::string today() const;  // the short date of today
};

// Throws std::runtime_error for a locale whose notation it does not know.
const RegionalRun& regional_run();
