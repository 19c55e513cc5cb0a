#include "tests/support/captured_settings.h"

#include <cstdlib>
#include <optional>
#include <string>

locale::RegionalSettings captured_under(const char* locale_name) {
  std::optional<std::string> before;
  if (const char* was = std::getenv("LC_ALL")) before = was;
  setenv("LC_ALL", locale_name, 1);
  locale::RegionalSettings settings = locale::RegionalSettings::from_process_locale();
  if (before) {
    setenv("LC_ALL", before->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return settings;
}
