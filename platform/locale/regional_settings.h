#pragma once

#include <string>

namespace locale {

// The environment variable in which the operator names the till's code page.
inline constexpr const char* kCodePageVariable = "TAVRINREST_CODE_PAGE";

// The machine's regional settings as the service formats and reads numbers,
// dates and text. A plain value: tests build it by hand, start-up captures it.
struct RegionalSettings {
  char decimal_separator = '.';
  // Any one character, as the locale has it (U+202F under fr_FR); '\0': no
  // digit grouping. Never the decimal separator.
  char32_t thousand_separator = ',';
  std::string short_date_format = "M/d/yyyy";     // d dd M MM yy yyyy
  std::string long_time_format = "h:mm:ss AMPM";  // H HH h hh m mm s ss, "AMPM" or "tt"
  std::string time_am = "AM", time_pm = "PM";
  std::string code_set = "UTF-8";  // this machine's own text: files, "ANSI" request bodies
  // The bytes of text in the databases: the till's code page, which need not
  // be the machine's. iconv's names (CP1254, WINDOWS-1254) or Firebird's (WIN1254).
  std::string database_code_set = "UTF-8";

  // Reads the locale the environment names (as setlocale(LC_ALL, "") would
  // pick) without setting it: the process stays in "C". What the locale
  // leaves out keeps the defaults above; a date or time pattern whose text
  // would not read back ("yyyy年MM月dd日") gives way to "yyyy/MM/dd" (its
  // fields in its order) or "HH:mm:ss". The databases' code set is the one
  // kCodePageVariable names, taken as written, else the locale's.
  static RegionalSettings from_process_locale();
  static RegionalSettings turkish();     // ',' '.' "dd.MM.yyyy" "HH:mm:ss"
  static RegionalSettings us_english();  // '.' ',' "M/d/yyyy" "h:mm:ss AMPM"
};

// Process-wide settings; the first use captures the process locale.
const RegionalSettings& regional();
// Replaces them. Not thread-safe: tests and start-up call it before serving.
void use_regional(RegionalSettings settings);

}  // namespace locale
