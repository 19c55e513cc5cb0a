#include "platform/json/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json/writer.h"

namespace {

using namespace std::string_literals;

std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

std::string nested_objects(std::size_t depth) {
  std::string in;
  for (std::size_t i = 0; i < depth; ++i) in += R"({"a":)";
  return in + "1" + std::string(depth, '}');
}

TEST(Parse, AcceptsOneValueWithBlanksAround) {
  const struct {
    std::string in, written;
  } cases[] = {
      {R"({"a":"1"})", R"({"a":"1"})"},
      {" \t\r\n{ \"a\" : [ 1 , -2.5e+3 , true , false , null ] } \r\n",
       R"({"a":[1,-2.5e+3,true,false,null]})"},
      {"\xEF\xBB\xBF{\"MASA_ID\":\"1\"}", R"({"MASA_ID":"1"})"},
      {"\xEF\xBB\xBF \n[]", "[]"},
      {"{}\n", "{}"},
      {R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
      {R"({"":{},"b":[[],{}]})", R"({"":{},"b":[[],{}]})"},
      {R"("text")", R"("text")"},
      {"null", "null"},
      {"true", "true"},
      // Number literals stay as written.
      {"[0,-0,5,-12,0.5,1e3,1E+3,2.50,1e-2,123456789012345678901234567890]",
       "[0,-0,5,-12,0.5,1e3,1E+3,2.50,1e-2,123456789012345678901234567890]"},
  };
  for (const auto& c : cases) {
    const auto v = json::parse(c.in);
    ASSERT_TRUE(v) << "in: " << c.in;
    EXPECT_EQ(c.written, json::write(*v)) << "in: " << c.in;
  }
}

TEST(Parse, RejectsAnythingButExactlyOneValue) {
  const std::string cases[] = {
      "",
      " \r\n\t",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\xEF\xBB\xBF{}",
      "\xEF\xBB{}",
      "{}{}",
      "{} {}",
      "{}x",
      "{},",
      "[]]",
      "{}//",
      "{}\0"s,
      "\f{}",
      "\v{}",
      "{}\f",
      "{",
      "[",
      "[1",
      R"({"a":1)",
      R"({"a")",
      R"({"a":})",
      R"({"a" 1})",
      R"({a:1})",
      "{'a':1}",
      R"({"a":1,})",
      "[1,]",
      "[,1]",
      "[1 2]",
      "[1,,2]",
      R"({,"a":1})",
      R"({"a":1 "b":2})",
      "{1:1}",
      "tru",
      "True",
      "nul",
      "NULL",
      "falsey",
      "undefined",
      "01",
      "-01",
      "1.",
      ".5",
      "-.5",
      "+1",
      "-",
      "1e",
      "1e+",
      "1.e3",
      "0x1F",
      "1_000",
      "NaN",
      "Infinity",
      "-Infinity",
      "- 1",
      "\"abc",
      R"("\x")",
      R"("\'")",
      R"("\U0041")",
      R"("\u12G4")",
      R"("\u123")",
      R"("\)",
      "'a'",
  };
  for (const auto& in : cases) EXPECT_FALSE(json::parse(in)) << "in: " << in;
}

TEST(Parse, StringEscapesDecoded) {
  const struct {
    std::string in, text;
  } cases[] = {
      {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t"},
      {R"("\u0041\u015f\u015F\u20BA\u00e7")", "Aşş₺ç"},
      {R"("\u0000x")", "\0x"s},
      {R"("\uD834\uDD1E")", "\xF0\x9D\x84\x9E"},
      {R"("\ud834\udd1e")", "\xF0\x9D\x84\x9E"},
      {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
      // A lone surrogate is no character: it reads as U+FFFD, the rest as written.
      {R"("\uD800")", "\uFFFD"},
      {R"("\uDC00x")", "\uFFFDx"},
      {R"("\uD800\u0041")", "\uFFFDA"},
      {R"("\uD800\n")", "\uFFFD\n"},
      {R"("\uD800\uD834\uDD1E")", "\uFFFD\xF0\x9D\x84\x9E"},
      {R"("\uDD1E\uD834")", "\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    const auto v = json::parse(c.in);
    ASSERT_TRUE(v) << "in: " << c.in;
    EXPECT_EQ(json::Value::Kind::string, v->kind());
    EXPECT_EQ(c.text, v->text()) << "in: " << c.in;
  }
}

TEST(Parse, RawCharactersInStringsTakenAsTheyAre) {
  const std::string texts[] = {
      "tab\there",
      "line\nbreak\r\n",
      "\x01\x1F",
      "nul\0inside"s,
      "del\x7F",
      "Bahçe şişe ₺ 𝄞",
      "\xEF\xBF\xBF\xF4\x8F\xBF\xBF",  // noncharacters are still characters
  };
  for (const auto& text : texts) {
    const auto v = json::parse(R"({"k":")" + text + "\"}");
    ASSERT_TRUE(v) << "text: " << text;
    EXPECT_EQ(text, v->find("k")->text());
  }
}

TEST(Parse, RejectsBytesThatAreNoUtf8) {
  const std::string texts[] = {
      "\xE9t\xE9",         // Latin-1
      "\x80",              // lone continuation byte
      "\xC3",              // cut short before the quote
      "\xE2\x82",          // cut short
      "\xC0\xAF",          // overlong
      "\xE0\x80\xAF",      // overlong
      "\xED\xA0\x80",      // a surrogate written out
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
  };
  for (const auto& text : texts) {
    EXPECT_FALSE(json::parse("[\"" + text + "\"]")) << "text: " << text;
    EXPECT_FALSE(json::parse("{\"" + text + "\":1}")) << "key: " << text;
  }
}

TEST(Parse, NestingUpTo512Deep) {
  EXPECT_TRUE(json::parse(nested_arrays(512)));
  EXPECT_TRUE(json::parse(nested_objects(512)));
  EXPECT_FALSE(json::parse(nested_arrays(513)));
  EXPECT_FALSE(json::parse(nested_objects(513)));
  EXPECT_FALSE(json::parse("[" + nested_objects(512) + "]"));
}

TEST(Parse, VeryDeepInputRejectedWithoutExhaustingTheStack) {
  EXPECT_FALSE(json::parse(std::string(1'000'000, '[')));
  EXPECT_FALSE(json::parse(nested_arrays(1'000'000)));
  std::string objects;
  for (int i = 0; i < 200'000; ++i) objects += R"({"a":)";
  EXPECT_FALSE(json::parse(objects));
}

}  // namespace
