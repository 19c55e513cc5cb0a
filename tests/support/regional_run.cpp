#include "tests/support/regional_run.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace {

constexpr RegionalRun kRuns[] = {
    {"tr_TR.UTF-8", ',', '.', "%d-%m-%Y"},
    {"en_US.UTF-8", '.', ',', "%m/%d/%Y"},
};

// Before main, so that no thread reads the environment while it changes.
[[maybe_unused]] const bool kLocaleNamed = setenv("LC_ALL", "tr_TR.UTF-8", /*overwrite=*/0) == 0;

}  // namespace

std::string RegionalRun::number(std::string_view us_text) const {
  std::string out(us_text);
  for (char& c : out) {
    if (c == ',')
      c = thousand_separator;
    else if (c == '.')
      c = decimal_separator;
  }
  return out;
}

std::string RegionalRun::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::string(text,
                     std::strftime(text, sizeof text, std::string(date_format).c_str(), &local));
}

const RegionalRun& regional_run() {
  const char* named = std::getenv("LC_ALL");
  const std::string_view lc_all = named != nullptr ? named : "";
  for (const RegionalRun& run : kRuns)
    if (run.lc_all == lc_all) return run;
  throw std::runtime_error("no notation known for LC_ALL=" + std::string(lc_all));
}
