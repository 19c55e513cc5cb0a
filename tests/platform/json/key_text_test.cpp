#include "platform/json/key_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>

#include "platform/json/messages.h"
#include "platform/json/parser.h"
#include "platform/locale/regional_settings.h"
#include "platform/text/fill.h"

namespace {

// Key reads under one machine's regional settings.
class KeyTextTest : public testing::Test {
 protected:
  void use(locale::RegionalSettings settings) { settings_ = std::move(settings); }
  // Reads key "k" of a body the way a resource does.
  std::string read_k(const std::string& value_json) const {
    const auto body = json::parse(R"({"k":)" + value_json + "}");
    EXPECT_TRUE(body) << value_json;
    return json::key_text(*body->find("k"), settings_);
  }

 private:
  locale::RegionalSettings settings_;
};

TEST_F(KeyTextTest, ValuesOtherThanNumbers) {
  const struct {
    std::string in, text;
  } cases[] = {
      {R"("Bahçe 1")", "Bahçe 1"},
      {R"("a\"b\\c\/d\u20BA\n")", "a\"b\\c/d₺\n"},
      {R"("")", ""},
      {R"("2.5")", "2.5"},
      {"true", "true"},
      {"false", "false"},
      {"null", "null"},
      {R"({"MASA_ID":"1"})", ""},
      {R"([1,2])", ""},
      {"[]", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, read_k(c.in)) << "in: " << c.in;
}

TEST_F(KeyTextTest, NumbersInRegionalNotation) {
  const struct {
    std::string in, turkish, english;
  } cases[] = {
      {"5", "5", "5"},
      {"-12", "-12", "-12"},
      {"2.50", "2,5", "2.5"},
      {"-0.125", "-0,125", "-0.125"},
      {"1e3", "1000", "1000"},
      {"1E-2", "0,01", "0.01"},
      {"-0", "0", "0"},
      {"0.0", "0", "0"},
      // Short enough to be read as a floating value, long ones with a point too.
      {"12345678901", "12345678901", "12345678901"},
      {"1234567890.5", "1234567890,5", "1234567890.5"},
      {"1.5e300", "1,5E300", "1.5E300"},
      // Integer reading: 12 characters or more, no point.
      {"123456789012", "123456789012", "123456789012"},
      {"-12345678901", "-12345678901", "-12345678901"},
      {"9223372036854775807", "9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    use(locale::RegionalSettings::turkish());
    EXPECT_EQ(c.turkish, read_k(c.in)) << "in: " << c.in;
    use(locale::RegionalSettings::us_english());
    EXPECT_EQ(c.english, read_k(c.in)) << "in: " << c.in;
  }
}

TEST_F(KeyTextTest, NumberThatDoesNotFitItsReadingFails) {
  const struct {
    std::string literal;
    std::string_view message;
  } cases[] = {
      {"9223372036854775808", json::kNotValidInteger},
      {"-9223372036854775809", json::kNotValidInteger},
      {"123456789012345678901234567890", json::kNotValidInteger},
      {"12345678901e0", json::kNotValidInteger},
      {"1234567890E+5", json::kNotValidInteger},
      {"-1234567890e1", json::kNotValidInteger},
      {"1e400", json::kNotValidFloat},
      {"-1.5e309", json::kNotValidFloat},
      {"1e-400", json::kNotValidFloat},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { read_k(c.literal); }, testing::ThrowsMessage<json::JsonError>(
                                                testing::StrEq(text::fill(c.message, {c.literal}))))
        << c.literal;
  }
}

// strtod would read "1.5" as 1 under a C locale with a decimal comma.
TEST_F(KeyTextTest, CLibraryLocaleDoesNotChangeTheReading) {
  use(locale::RegionalSettings::us_english());
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before ? before : "C";
  if (!std::setlocale(LC_NUMERIC, "tr_TR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  const std::string text = read_k("1.5");
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ("1.5", text);
}

}  // namespace
