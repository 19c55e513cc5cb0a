#include "platform/locale/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cuchar>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/locale/field_text.h"

namespace locale {
namespace {

// strftime's composite conversions, spelled out before translating.
std::string_view expansion(char c) {
  switch (c) {
    case 'D': return "%m/%d/%y";
    case 'F': return "%Y-%m-%d";
    case 'T': return "%H:%M:%S";
    case 'R': return "%H:%M";
    case 'r': return "%I:%M:%S %p";
    default: return {};
  }
}

std::string_view pattern_letters(char c) {
  switch (c) {
    case 'd': return "dd";
    case 'e': return "d";
    case 'm': return "MM";
    case 'Y': return "yyyy";
    case 'y': return "yy";
    case 'H': return "HH";
    case 'k': return "H";
    case 'I': return "hh";
    case 'l': return "h";
    case 'M': return "mm";
    case 'S': return "ss";
    case 'p': return "AMPM";
    default: return {};
  }
}

// Turns a strftime format ("%d-%m-%Y") into our pattern ("dd-MM-yyyy");
// a conversion we cannot express gives nullopt, so the default stays.
std::optional<std::string> pattern_from_strftime(std::string_view fmt) {
  std::string out;
  for (std::size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    if (++i == fmt.size()) return std::nullopt;
    char c = fmt[i];
    // Padding flags ("%-d", "%_H") only change zero padding.
    if ((c == '-' || c == '_' || c == '0') && i + 1 < fmt.size()) c = fmt[++i];
    if (auto whole = expansion(c); !whole.empty()) {
      auto inner = pattern_from_strftime(whole);
      if (!inner) return std::nullopt;
      out += *inner;
    } else if (auto letters = pattern_letters(c); !letters.empty()) {
      out += letters;
    } else if (c == '%') {
      out += '%';
    } else {
      return std::nullopt;
    }
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// The one character a text of the locale holds, decoded from the locale's
// own code set; nothing when the text is empty or holds more than one.
std::optional<char32_t> one_character(const char* text, locale_t env) {
  const std::size_t length = std::strlen(text);
  if (length == 0) return std::nullopt;
  const locale_t before = uselocale(env);  // this thread only, for this one call
  std::mbstate_t state{};
  char32_t c = 0;
  const std::size_t used = std::mbrtoc32(&c, text, length, &state);
  uselocale(before);
  if (used != length) return std::nullopt;
  return c;
}

// A date pattern the reader takes back: the day, month and year in the
// pattern's order, '/' between them ("yyyy年MM月dd日" gives "yyyy/MM/dd").
std::string readable_date_pattern(std::string_view pattern) {
  std::string out;
  // The default order after the pattern supplies a field the pattern lacks.
  for (char c : std::string(pattern) + "Mdy") {
    const std::string_view field = c == 'd' ? "dd" : c == 'M' ? "MM" : c == 'y' ? "yyyy" : "";
    if (field.empty() || out.find(field) != std::string::npos) continue;
    if (!out.empty()) out += '/';
    out += field;
  }
  return out;
}

// True when the text of each moment, written with s, reads back as that moment.
bool reads_back(const RegionalSettings& s, std::initializer_list<DateTime> moments) {
  return std::all_of(moments.begin(), moments.end(), [&s](const DateTime& moment) {
    return parse_date_time(date_time_text(moment, s), s) == moment;
  });
}

// Empty until first read or set, so setting them never touches the locale.
std::optional<RegionalSettings>& current() {
  static std::optional<RegionalSettings> settings;
  return settings;
}

}  // namespace

RegionalSettings RegionalSettings::from_process_locale() {
  // Read, never set: the process locale belongs to whoever else sets it (the
  // toolkit does); what the service formats comes from these settings alone.
  locale_t env = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (env == static_cast<locale_t>(0)) env = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> owner(env,
                                                                                      freelocale);
  const auto info = [env](nl_item item) { return nl_langinfo_l(item, env); };
  RegionalSettings s;
  // Numbers are read and written a byte at a time: a wider decimal separator keeps '.'.
  if (const auto decimal = one_character(info(RADIXCHAR), env); decimal && *decimal < 0x80)
    s.decimal_separator = static_cast<char>(*decimal);
  if (const auto grouping = one_character(info(THOUSEP), env)) s.thousand_separator = *grouping;
  // A default standing in for what the locale left out must not be its other
  // separator: pt_PT has a decimal ',' and no grouping.
  if (s.thousand_separator == static_cast<char32_t>(s.decimal_separator))
    s.thousand_separator = s.decimal_separator == ',' ? '.' : ',';
  if (auto date = pattern_from_strftime(info(D_FMT))) s.short_date_format = *date;
  if (auto time = pattern_from_strftime(info(T_FMT))) s.long_time_format = *time;
  if (*info(AM_STR) != '\0') s.time_am = info(AM_STR);
  if (*info(PM_STR) != '\0') s.time_pm = info(PM_STR);
  // Bills are stamped through this text, which must read back: a day past
  // the twelfth, a morning and an evening, in whole minutes (a pattern may
  // leave out the seconds).
  const int year = DateTime::now().year();
  if (!reads_back(s, {DateTime(year, 11, 23)}))
    s.short_date_format = readable_date_pattern(s.short_date_format);
  if (!reads_back(s, {DateTime(year, 11, 23, 9, 8), DateTime(year, 11, 23, 21, 8)}))
    s.long_time_format = "HH:mm:ss";
  // The C locale says nothing about the database's bytes; it is not a
  // reason to turn every non-ASCII letter into '?'.
  if (std::string_view code = info(CODESET); code != "ANSI_X3.4-1968" && !code.empty())
    s.code_set = code;
  const char* code_page = std::getenv(kCodePageVariable);
  s.database_code_set = code_page != nullptr && *code_page != '\0' ? code_page : s.code_set;
  return s;
}

RegionalSettings RegionalSettings::turkish() {
  RegionalSettings s;
  s.decimal_separator = ',';
  s.thousand_separator = '.';
  s.short_date_format = "dd.MM.yyyy";
  s.long_time_format = "HH:mm:ss";
  s.time_am = "ÖÖ";
  s.time_pm = "ÖS";
  return s;
}

RegionalSettings RegionalSettings::us_english() { return RegionalSettings{}; }

const RegionalSettings& regional() {
  if (!current()) current() = RegionalSettings::from_process_locale();
  return *current();
}

void use_regional(RegionalSettings settings) { current() = std::move(settings); }

}  // namespace locale
