#pragma once

#include "platform/locale/date_time.h"

// Date-times as day counts: the server's (days from 17 Nov 1858, 1/10000 s
// of the day) and the serial number of AsFloat (days from 30 Dec 1899).
namespace db {

long day_number(const locale::DateTime& v);    // days from 1 Jan 1970
long ticks_of_day(const locale::DateTime& v);  // 1/10000 s from midnight
locale::DateTime from_day_number(long days, long ticks);

inline constexpr long kTicksPerDay = 24L * 60 * 60 * 10000;

double serial(const locale::DateTime& v);
locale::DateTime from_serial(double serial);

}  // namespace db
