#pragma once

#include <compare>

namespace locale {

// A calendar date and a time of day without zone, as a Firebird TIMESTAMP
// holds it (to 1/10000 s). A plain value; the constructor trusts its caller
// (parse_date_time and valid() check calendars).
class DateTime {
 public:
  DateTime() = default;  // the date-time zero
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int fraction = 0);

  static DateTime now();   // local time
  static DateTime zero();  // 1899-12-30 00:00:00, what a NULL reads as
  // True when the parts name a real day and time of day.
  static bool valid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                    int fraction = 0);

  DateTime today() const;  // the same date at 00:00:00
  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }
  int fraction() const { return fraction_; }  // 1/10000 s

  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  // Member order is the comparison order.
  int year_ = 1899, month_ = 12, day_ = 30;
  int hour_ = 0, minute_ = 0, second_ = 0, fraction_ = 0;
};

}  // namespace locale
