#include "platform/db/civil_date.h"

#include <cmath>

namespace db {

namespace {

constexpr long kSerialZero = -25569;  // 30 Dec 1899 from 1 Jan 1970

// Howard Hinnant's days_from_civil and civil_from_days.
long days_from_civil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

long day_number(const locale::DateTime& v) { return days_from_civil(v.year(), v.month(), v.day()); }

long ticks_of_day(const locale::DateTime& v) {
  return ((v.hour() * 60L + v.minute()) * 60 + v.second()) * 10000 + v.fraction();
}

locale::DateTime from_day_number(long days, long ticks) {
  const long z = days + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  const long y = yoe + era * 400 + (m <= 2);
  const long seconds = ticks / 10000;
  return locale::DateTime(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                          static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                          static_cast<int>(seconds % 60), static_cast<int>(ticks % 10000));
}

double serial(const locale::DateTime& v) {
  return static_cast<double>(day_number(v) - kSerialZero) +
         static_cast<double>(ticks_of_day(v)) / kTicksPerDay;
}

locale::DateTime from_serial(double value) {
  const double days = std::floor(value);
  const long ticks = std::lround((value - days) * kTicksPerDay);
  return from_day_number(static_cast<long>(days) + kSerialZero, ticks);
}

}  // namespace db
