#include <gtest/gtest.h>

#include "platform/locale/field_text.h"

namespace {

using locale::DateTime;
using locale::RegionalSettings;

const RegionalSettings kTr = RegionalSettings::turkish();
const RegionalSettings kUs = RegionalSettings::us_english();

TEST(DateTimeText, ShortDateThenLongTimeLeavingOutMidnight) {
  const struct {
    DateTime in;
    std::string_view tr, us;
  } cases[] = {
      {DateTime(2024, 3, 7, 14, 5, 9), "07.03.2024 14:05:09", "3/7/2024 2:05:09 PM"},
      {DateTime(2024, 3, 7), "07.03.2024", "3/7/2024"},
      {DateTime(2024, 12, 31, 0, 0, 1), "31.12.2024 00:00:01", "12/31/2024 12:00:01 AM"},
      {DateTime(2024, 1, 1, 12, 30), "01.01.2024 12:30:00", "1/1/2024 12:30:00 PM"},
      {DateTime::zero(), "30.12.1899", "12/30/1899"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tr, locale::date_time_text(c.in, kTr)) << c.tr;
    EXPECT_EQ(c.us, locale::date_time_text(c.in, kUs)) << c.us;
  }
}

TEST(DateTimeText, PatternsFromOtherMachinesWriteAsTheyRead) {
  RegionalSettings s;
  s.short_date_format = "yyyy-MM-dd";
  s.long_time_format = "hh.mm tt";
  EXPECT_EQ("2024-03-07 02.05 PM", locale::date_time_text(DateTime(2024, 3, 7, 14, 5), s));
  s.short_date_format = "d/M/yy";
  EXPECT_EQ("7/3/24", locale::date_time_text(DateTime(2024, 3, 7), s));
}

TEST(ParseDateTime, ReadsTheRegionalOrderAndRejectsTheRest) {
  const struct {
    std::string_view in;
    std::optional<DateTime> tr, us;
  } cases[] = {
      {"07.03.2024", DateTime(2024, 3, 7), std::nullopt},
      {"7.3.2024 14:05:09", DateTime(2024, 3, 7, 14, 5, 9), std::nullopt},
      {"07.03.2024 14:05", DateTime(2024, 3, 7, 14, 5), std::nullopt},
      {" 07.03.2024  ", DateTime(2024, 3, 7), std::nullopt},
      {"3/7/2024", std::nullopt, DateTime(2024, 3, 7)},
      {"3/7/2024 2:05:09 PM", std::nullopt, DateTime(2024, 3, 7, 14, 5, 9)},
      {"3/7/2024 12:00 am", std::nullopt, DateTime(2024, 3, 7)},
      {"3/7/2024 12:00 PM", std::nullopt, DateTime(2024, 3, 7, 12)},
      {"3/7/2024 14:00", std::nullopt, DateTime(2024, 3, 7, 14)},
      {"3/7/2024 13:00 PM", std::nullopt, std::nullopt},
      {"30.02.2024", std::nullopt, std::nullopt},
      {"29.02.2024", DateTime(2024, 2, 29), std::nullopt},
      {"29.02.2023", std::nullopt, std::nullopt},
      {"07.03.2024 24:00", std::nullopt, std::nullopt},
      {"07.03.2024 14", std::nullopt, std::nullopt},
      {"07.03.2024x", std::nullopt, std::nullopt},
      {"07.03", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"bugün", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tr, locale::parse_date_time(c.in, kTr)) << "tr in: '" << c.in << "'";
    EXPECT_EQ(c.us, locale::parse_date_time(c.in, kUs)) << "us in: '" << c.in << "'";
  }
}

// Day halves named in other letters ("ÖÖ"/"ÖS" on some Turkish machines)
// match byte for byte; only ASCII letters match without case. "ö" differs
// from "Ö" in one bit of its UTF-8 bytes, the bit that makes ASCII lower case.
TEST(ParseDateTime, DayHalvesIgnoreTheCaseOfAsciiLettersOnly) {
  RegionalSettings s = kUs;
  s.time_am = "ÖÖ";
  s.time_pm = "ÖS";
  const struct {
    std::string_view in;
    std::optional<DateTime> out;
  } cases[] = {
      {"3/7/2024 2:05 ÖS", DateTime(2024, 3, 7, 14, 5)},
      {"3/7/2024 2:05 Ös", DateTime(2024, 3, 7, 14, 5)},
      {"3/7/2024 2:05 öS", std::nullopt},
      {"3/7/2024 12:05 ÖÖ", DateTime(2024, 3, 7, 0, 5)},
      {"3/7/2024 12:05 ãÖ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, locale::parse_date_time(c.in, s)) << "in: " << c.in;
}

TEST(ParseDateTime, TwoDigitYearsFallInTheCenturyWindow) {
  const int century = DateTime::now().year() / 100 * 100;
  EXPECT_EQ(DateTime(century + 5, 3, 7), locale::parse_date_time("07.03.05", kTr));
}

TEST(ParseDateTime, ReadsBackWhatDateTimeTextWrote) {
  for (const DateTime& v : {DateTime(2024, 3, 7, 14, 5, 9), DateTime(1999, 12, 31),
                            DateTime(2024, 7, 1, 0, 0, 1), DateTime(2024, 7, 1, 23, 59, 59)}) {
    EXPECT_EQ(v, locale::parse_date_time(locale::date_time_text(v, kTr), kTr));
    EXPECT_EQ(v, locale::parse_date_time(locale::date_time_text(v, kUs), kUs));
  }
}

TEST(DateTime, OrdersByDateThenTime) {
  EXPECT_LT(DateTime(2024, 3, 7, 23, 59, 59), DateTime(2024, 3, 8));
  EXPECT_LT(DateTime(2024, 3, 7, 1, 0, 0, 1), DateTime(2024, 3, 7, 1, 0, 0, 2));
  EXPECT_EQ(DateTime(2024, 3, 7), DateTime(2024, 3, 7, 10, 11, 12, 13).today());
  EXPECT_EQ(DateTime(1899, 12, 30), DateTime::zero());
  EXPECT_EQ(DateTime::zero(), DateTime());
}

}  // namespace
