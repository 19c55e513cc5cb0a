#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/locale/field_text.h"

namespace {

using locale::RegionalSettings;

const RegionalSettings kTr = RegionalSettings::turkish();
const RegionalSettings kUs = RegionalSettings::us_english();

TEST(FloatText, GeneralFormWithRegionalSeparator) {
  const struct {
    double in;
    std::string_view tr, us;
  } cases[] = {
      {2.5, "2,5", "2.5"},
      {1000, "1000", "1000"},
      {0.1, "0,1", "0.1"},
      {-3, "-3", "-3"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.1 + 0.2, "0,3", "0.3"},  // 15 significant digits hide the binary noise
      {1234567.891, "1234567,891", "1234567.891"},
      {123456789012345, "123456789012345", "123456789012345"},
      {1e15, "1E15", "1E15"},
      {1e20, "1E20", "1E20"},
      {-2.5e20, "-2,5E20", "-2.5E20"},
      {0.0001, "0,0001", "0.0001"},
      {0.00012, "0,00012", "0.00012"},
      {0.00001, "1E-5", "1E-5"},
      {1.5e-7, "1,5E-7", "1.5E-7"},
      {1.0 / 3, "0,333333333333333", "0.333333333333333"},
      {2.0 / 3, "0,666666666666667", "0.666666666666667"},
      {999999999999999.9, "1E15", "1E15"},  // rounding carries into a new digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tr, locale::float_text(c.in, kTr)) << "in: " << c.in;
    EXPECT_EQ(c.us, locale::float_text(c.in, kUs)) << "in: " << c.in;
  }
}

TEST(AmountText, GroupsAndRoundsToTwoDecimalsWithLiraSign) {
  const struct {
    double in;
    std::string_view tr, us;
  } cases[] = {
      {1234.5, "1.234,50₺", "1,234.50₺"},
      {0, "0,00₺", "0.00₺"},
      {-1234.5, "-1.234,50₺", "-1,234.50₺"},
      {0.5, "0,50₺", "0.50₺"},
      {999.999, "1.000,00₺", "1,000.00₺"},
      {1234567.891, "1.234.567,89₺", "1,234,567.89₺"},
      {123456, "123.456,00₺", "123,456.00₺"},
      {1e20, "100.000.000.000.000.000.000,00₺", "100,000,000,000,000,000,000.00₺"},
      {0.125, "0,13₺", "0.13₺"},  // an exact half goes away from zero
      {-0.125, "-0,13₺", "-0.13₺"},
      {-0.001, "0,00₺", "0.00₺"},  // no minus on what shows as zero
      {0.005, "0,01₺", "0.01₺"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tr, locale::amount_text(c.in, kTr)) << "in: " << c.in;
    EXPECT_EQ(c.us, locale::amount_text(c.in, kUs)) << "in: " << c.in;
  }
}

// The doubles nearest 2.675 and 1.005 lie just below them; we round the
// shortest decimal that reads back as the double, i.e. the number typed.
TEST(AmountText, RoundsTheDecimalTheUserTypedNotItsBinaryNeighbour) {
  EXPECT_EQ("2,68₺", locale::amount_text(2.675, kTr));
  EXPECT_EQ("1,01₺", locale::amount_text(1.005, kTr));
  EXPECT_EQ("1,00₺", locale::amount_text(1.0049999999, kTr));
}

TEST(AmountText, NoGroupingWhenTheSettingsHaveNoSeparator) {
  RegionalSettings s = kUs;
  s.thousand_separator = '\0';
  EXPECT_EQ("1234567.00₺", locale::amount_text(1234567, s));
}

TEST(ParseInteger, AcceptsDecimalAndHexForms) {
  const struct {
    std::string_view in;
    std::optional<std::int64_t> out;
  } cases[] = {
      {"7", 7},
      {"  -42", -42},
      {"+13", 13},
      {"007", 7},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"-$10", -16},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$FFFFFFFFFFFFFFFF", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"7 ", std::nullopt},
      {"7a", std::nullopt},
      {"1.5", std::nullopt},
      {"1,5", std::nullopt},
      {"\t7", std::nullopt},
      {"--7", std::nullopt},
      {"$G", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.out, locale::parse_integer(c.in)) << "in: '" << c.in << "'";
}

TEST(ParseFloat, ReadsOnlyTheRegionalDecimalSeparator) {
  const struct {
    std::string_view in;
    std::optional<double> tr, us;
  } cases[] = {
      {"2,5", 2.5, std::nullopt},
      {"2.5", std::nullopt, 2.5},
      {"  -3 ", -3, -3},
      {"+4", 4, 4},
      {"1E20", 1e20, 1e20},
      {"1,5E-7", 1.5e-7, std::nullopt},
      {"1.5e+3", std::nullopt, 1500},
      {",5", 0.5, std::nullopt},
      {"5,", 5, std::nullopt},
      {"1.234,5", std::nullopt, std::nullopt},  // no grouping either way
      {"1,234.5", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {" ", std::nullopt, std::nullopt},
      {",", std::nullopt, std::nullopt},
      {"1E", std::nullopt, std::nullopt},
      {"E5", std::nullopt, std::nullopt},
      {"2,5x", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt},
      {"INF", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.tr, locale::parse_float(c.in, kTr)) << "tr in: '" << c.in << "'";
    EXPECT_EQ(c.us, locale::parse_float(c.in, kUs)) << "us in: '" << c.in << "'";
  }
}

TEST(FloatText, ReadsBackThroughParseFloat) {
  for (double v : {2.5, -1234.125, 1e20, 1.5e-7, 0.1, 123456789.123456})
    EXPECT_EQ(v, locale::parse_float(locale::float_text(v, kTr), kTr)) << "v: " << v;
}

// Under tr_TR the C library itself reads "1.5" as 1; our functions must not care.
TEST(NumberText, IgnoresTheCLibraryNumericLocale) {
  ASSERT_NE(nullptr, std::setlocale(LC_ALL, "tr_TR.UTF-8"));
  EXPECT_EQ(1.5, locale::parse_float("1.5", kUs));
  EXPECT_EQ("1.5", locale::float_text(1.5, kUs));
  EXPECT_EQ("1,234.50₺", locale::amount_text(1234.5, kUs));
  std::setlocale(LC_ALL, "C");
}

}  // namespace
