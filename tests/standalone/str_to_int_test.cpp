#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "standalone/messages.h"
#include "standalone/str_to_int.h"

namespace {

TEST(StrToIntTest, AcceptsBlanksSignsAndBothNotations) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"8080", 8080},
      {" 8080", 8080},
      {"   +8080", 8080},
      {"-8080", -8080},
      {"$1F90", 8080},
      {"$1f90", 8080},
      {"x1F90", 8080},
      {"X1F90", 8080},
      {"0x1F90", 8080},
      {"0X1f90", 8080},
      {"-$10", -16},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", 2147483647},
      {"000000000012", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, StrToInt(c.text)) << "text: '" << c.text << "'";
}

TEST(StrToIntTest, RefusesOtherTextsQuotingThem) {
  for (const char* text : {"8080 ", "", " ", "+", "-", "$", "0x", "12a", "1 2", "\t8080",
                           "2147483648", "-2147483649", "$123456789", "1.5", "$-1", "++1"}) {
    EXPECT_THAT([&] { StrToInt(text); },
                testing::ThrowsMessage<ConvertError>(
                    testing::StrEq("'" + std::string(text) + "' is not a valid integer value")))
        << "text: '" << text << "'";
  }
}

}  // namespace
