#include <gtest/gtest.h>

#include <cctype>
#include <clocale>

#include "platform/locale/field_text.h"
#include "platform/locale/regional_settings.h"
#include "tests/support/captured_settings.h"

namespace {

using locale::RegionalSettings;

TEST(RegionalSettings, CapturesTheProcessLocale) {
  const struct {
    const char* name;
    char decimal, thousand;
    std::string_view date, time, am, pm, sample;
  } cases[] = {
      {"tr_TR.UTF-8", ',', '.', "dd-MM-yyyy", "HH:mm:ss", "ÖÖ", "ÖS", "07-03-2024 14:05:09"},
      {"en_US.UTF-8", '.', ',', "MM/dd/yyyy", "hh:mm:ss AMPM", "AM", "PM",
       "03/07/2024 02:05:09 PM"},
  };
  for (const auto& c : cases) {
    const RegionalSettings s = captured_under(c.name);
    EXPECT_EQ(c.decimal, s.decimal_separator) << c.name;
    EXPECT_EQ(c.thousand, s.thousand_separator) << c.name;
    EXPECT_EQ(c.date, s.short_date_format) << c.name;
    EXPECT_EQ(c.time, s.long_time_format) << c.name;
    EXPECT_EQ(c.am, s.time_am) << c.name;
    EXPECT_EQ(c.pm, s.time_pm) << c.name;
    EXPECT_EQ("UTF-8", s.code_set) << c.name;
    EXPECT_EQ(c.sample, locale::date_time_text(locale::DateTime(2024, 3, 7, 14, 5, 9), s))
        << c.name;
  }
}

// The database client in the same process upper-cases its config names with
// the C library: under a Turkish process locale 'i' would become a dotted I.
TEST(RegionalSettings, CapturingLeavesTheProcessInTheCLocale) {
  const RegionalSettings s = captured_under("tr_TR.UTF-8");
  EXPECT_EQ(',', s.decimal_separator);
  EXPECT_STREQ("C", std::setlocale(LC_ALL, nullptr));
  EXPECT_EQ('I', std::toupper('i'));
}

// The C locale names no code set worth converting to: text stays UTF-8.
TEST(RegionalSettings, CLocaleKeepsUtf8AndTheDefaults) {
  const RegionalSettings s = captured_under("C");
  EXPECT_EQ('.', s.decimal_separator);
  EXPECT_EQ(',', s.thousand_separator);
  EXPECT_EQ("UTF-8", s.code_set);
}

TEST(RegionalSettings, UseRegionalReplacesTheProcessWideSettings) {
  locale::use_regional(RegionalSettings::turkish());
  EXPECT_EQ("2,5", locale::float_text(2.5));
  EXPECT_EQ(2.5, locale::parse_float("2,5"));
  locale::use_regional(RegionalSettings::us_english());
  EXPECT_EQ("2.5", locale::float_text(2.5));
  EXPECT_EQ(std::nullopt, locale::parse_float("2,5"));
}

}  // namespace
