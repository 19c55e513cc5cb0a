#include "platform/json/value.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueFind, FirstPairWithExactlyThatKey) {
  json::Value o = json::Value::object();
  o.add("MASA_ID", json::Value("1"));
  o.add("masa_id", json::Value("lower"));
  o.add("MASA_ID", json::Value("2"));

  ASSERT_NE(nullptr, o.find("MASA_ID"));
  EXPECT_EQ("1", o.find("MASA_ID")->text());
  EXPECT_EQ("lower", o.find("masa_id")->text());
  EXPECT_EQ(nullptr, o.find("Masa_Id"));
  EXPECT_EQ(nullptr, o.find("MASA"));
  EXPECT_EQ(3u, o.pairs().size());
}

TEST(ValueFind, NothingInAValueThatIsNoObject) {
  json::Value a = json::Value::array();
  a.append(json::Value("MASA_ID"));
  EXPECT_EQ(nullptr, a.find("MASA_ID"));
  EXPECT_EQ(nullptr, json::Value("MASA_ID").find("MASA_ID"));
}

TEST(ValueFind, EmptyKeyIsAKeyLikeAnyOther) {
  json::Value o = json::Value::object();
  o.add("", json::Value::number("5"));
  ASSERT_NE(nullptr, o.find(""));
  EXPECT_EQ("5", o.find("")->text());
}

}  // namespace
