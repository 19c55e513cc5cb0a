#include <gtest/gtest.h>

#include <string_view>

#include "platform/text/fill.h"

namespace {

TEST(Fill, PutsEachArgumentInTheNextSlot) {
  const struct {
    std::string_view pattern, out;
  } cases[] = {
      {"Field '%s' not found", "Field 'A' not found"},
      {"length %d into %d", "length A into B"},
      {"%g is not valid for '%s'", "A is not valid for 'B'"},
      {"%s %s %s", "A B %s"},         // a slot without an argument stays
      {"100%", "100%"},               // a lone percent at the end
      {"50%x and %s", "50%x and A"},  // not a slot
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, text::fill(c.pattern, {"A", "B"})) << c.pattern;
}

TEST(Fill, ArgumentsAreNotFilledAgain) {
  EXPECT_EQ("'%s' then '%d'", text::fill("'%s' then '%s'", {"%s", "%d"}));
}

}  // namespace
