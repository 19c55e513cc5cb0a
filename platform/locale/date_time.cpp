#include "platform/locale/date_time.h"

#include <chrono>
#include <ctime>

namespace locale {

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int fraction)
    : year_(year),
      month_(month),
      day_(day),
      hour_(hour),
      minute_(minute),
      second_(second),
      fraction_(fraction) {}

DateTime DateTime::now() {
  using namespace std::chrono;
  const auto clock = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(clock);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto tenth_ms =
      duration_cast<microseconds>(clock.time_since_epoch()).count() % 1000000 / 100;
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<int>(tenth_ms));
}

DateTime DateTime::zero() { return DateTime(); }

bool DateTime::valid(int year, int month, int day, int hour, int minute, int second, int fraction) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(month),
                            std::chrono::day(day)};
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
         date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
         second < 60 && fraction >= 0 && fraction < 10000;
}

DateTime DateTime::today() const { return DateTime(year_, month_, day_); }

}  // namespace locale
