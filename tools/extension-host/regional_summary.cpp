#include "tools/extension-host/regional_summary.h"

#include <locale.h>

#include <cstdlib>
#include <string_view>

#include "platform/json/utf8.h"

namespace {

// The variable that chooses the locale, as setlocale(LC_ALL, "") reads them.
std::string chosen_by() {
  for (const char* name : {"LC_ALL", "LANG"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
      return std::string(name) + "=" + value;
  return "neither LC_ALL nor LANG set";
}

std::string quoted(char32_t c) {
  if (c == 0) return "none";
  std::string out = "'";
  json::utf8::append(out, c);
  return out + "'";
}

}  // namespace

std::string regional_summary(const locale::RegionalSettings& settings) {
  return chosen_by() + ": decimal " + quoted(settings.decimal_separator) + ", grouping " +
         quoted(settings.thousand_separator) + ", dates " + settings.short_date_format +
         ", times " + settings.long_time_format + ", code set " + settings.code_set +
         ", databases' code set " + settings.database_code_set;
}

std::string missing_locale_warning() {
  if (const locale_t named = newlocale(LC_ALL_MASK, "", nullptr)) {
    freelocale(named);
    return {};
  }
  return chosen_by() +
         " names a locale this machine does not have, so the C locale's settings are in effect; "
         "enable it in /etc/locale.gen and run locale-gen";
}
