#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <clocale>

#include "platform/locale/field_text.h"
#include "platform/locale/regional_settings.h"
#include "tests/support/captured_settings.h"

namespace {

using locale::DateTime;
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

bool installed(const char* name) {
  const locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  if (l != static_cast<locale_t>(0)) freelocale(l);
  return l != static_cast<locale_t>(0);
}

// Legal settings of other countries: a grouping separator of several bytes
// (fr_FR, ru_RU), none at all beside a decimal comma (pt_PT), a date written
// with characters between its fields (ja_JP). Amounts must still tell their
// separators apart, and the text that stamps a bill must read back.
TEST(RegionalSettings, InstalledLocalesWriteTextThatReadsBack) {
  const struct {
    const char* name;
    std::string_view amount, large_amount, stamp;
  } cases[] = {
      {"tr_TR.UTF-8", "1.234,50₺", "1.234.567,89₺", "07-03-2024 14:05:09"},
      {"en_US.UTF-8", "1,234.50₺", "1,234,567.89₺", "03/07/2024 02:05:09 PM"},
      {"fr_FR.UTF-8", "1\u202F234,50₺", "1\u202F234\u202F567,89₺", "07/03/2024 14:05:09"},
      {"ru_RU.UTF-8", "1\u202F234,50₺", "1\u202F234\u202F567,89₺", "07.03.2024 14:05:09"},
      {"ja_JP.UTF-8", "1,234.50₺", "1,234,567.89₺", "2024/03/07 14:05:09"},
      {"pt_PT.UTF-8", "1.234,50₺", "1.234.567,89₺", "07/03/2024 14:05:09"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(installed(c.name)) << c.name << " is not installed: run scripts/setup-machine";
    const RegionalSettings s = captured_under(c.name);
    EXPECT_NE(static_cast<char32_t>(s.decimal_separator), s.thousand_separator) << c.name;
    EXPECT_EQ(c.amount, locale::amount_text(1234.5, s)) << c.name;
    EXPECT_EQ(c.large_amount, locale::amount_text(1234567.89, s)) << c.name;
    for (double v : {2.5, -1234.125, 1234567.89, 1.5e-7})
      EXPECT_EQ(v, locale::parse_float(locale::float_text(v, s), s)) << c.name << ": " << v;
    EXPECT_EQ(c.stamp, locale::date_time_text(DateTime(2024, 3, 7, 14, 5, 9), s)) << c.name;
    for (const DateTime& v :
         {DateTime(2024, 3, 7, 14, 5, 9), DateTime(2024, 11, 23), DateTime(2024, 12, 31, 0, 0, 1),
          DateTime(2024, 1, 1, 9, 30), DateTime(2024, 7, 1, 23, 59, 59)})
      EXPECT_EQ(v, locale::parse_date_time(locale::date_time_text(v, s), s))
          << c.name << ": " << locale::date_time_text(v, s);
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

// The till's code page is named beside the locale, not by it; unnamed or
// empty, the databases' text is in the locale's code set.
TEST(RegionalSettings, DatabasesCodeSetIsTheNamedCodePageElseTheLocales) {
  const struct {
    const char* code_page;  // nullptr: not set
    const char* locale_name;
    std::string_view code_set, database_code_set;
  } cases[] = {
      {"WIN1254", "tr_TR.UTF-8", "UTF-8", "WIN1254"},
      {"CP1254", "C", "UTF-8", "CP1254"},
      {nullptr, "tr_TR.UTF-8", "UTF-8", "UTF-8"},
      {"", "tr_TR.UTF-8", "UTF-8", "UTF-8"},
  };
  for (const auto& c : cases) {
    if (c.code_page != nullptr)
      setenv(locale::kCodePageVariable, c.code_page, 1);
    else
      unsetenv(locale::kCodePageVariable);
    const RegionalSettings s = captured_under(c.locale_name);
    unsetenv(locale::kCodePageVariable);
    const std::string what =
        std::string(c.code_page ? c.code_page : "(unset)") + " " + c.locale_name;
    EXPECT_EQ(c.code_set, s.code_set) << what;
    EXPECT_EQ(c.database_code_set, s.database_code_set) << what;
  }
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
