#include "platform/json/writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/json/parser.h"

namespace {

using namespace std::string_literals;

TEST(Write, StringEscaping) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\"b", R"("a\"b")"},
      {"a/b", R"("a\/b")"},
      {"a\\b", R"("a\\b")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"\x01", R"("\u0001")"},
      {"\x1F\x0B", R"("\u001F\u000B")"},
      {"\0"s, R"("\u0000")"},
      {"\x7F", "\"\x7F\""},
      {" ~", R"(" ~")"},
      {"ş", R"("\u015F")"},
      {"₺", R"("\u20BA")"},
      {"\u0080é", R"("\u0080\u00E9")"},
      {"\uFFFF", R"("\uFFFF")"},
      {"𝄞", R"("\uD834\uDD1E")"},
      {"\U0010FFFF", R"("\uDBFF\uDFFF")"},
      // Bytes that are no UTF-8 cannot be written as UTF-16 units.
      {"a\xFF"
       "b",
       R"("a\uFFFDb")"},
      {"\xC3", R"("\uFFFD")"},
      {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, json::write(json::Value(c.in))) << "in: " << c.in;
}

TEST(Write, CompactRowsInTheOrderBuilt) {
  json::Value rows = json::Value::array();
  json::Value row = json::Value::object();
  row.add("MASA_ID", json::Value("1"));
  row.add("MASA_ADI", json::Value("Bahçe/1"));
  rows.append(row);
  row = json::Value::object();
  row.add("MASA_ID", json::Value("2"));
  row.add("MASA_ADI", json::Value(""));
  rows.append(row);
  EXPECT_EQ(R"([{"MASA_ID":"1","MASA_ADI":"Bah\u00E7e\/1"},{"MASA_ID":"2","MASA_ADI":""}])",
            json::write(rows));
}

TEST(Write, KeysEscapedLikeValues) {
  json::Value o = json::Value::object();
  o.add("ş/\"\n", json::Value::array());
  EXPECT_EQ(R"({"\u015F\/\"\n":[]})", json::write(o));
}

TEST(Write, EmptyContainersAndScalars) {
  json::Value mixed = json::Value::array();
  mixed.append(json::Value::array());
  mixed.append(json::Value::object());
  mixed.append(json::Value());
  mixed.append(json::Value::boolean(true));
  mixed.append(json::Value::boolean(false));
  mixed.append(json::Value::number("-2.50e3"));
  EXPECT_EQ("[[],{},null,true,false,-2.50e3]", json::write(mixed));
}

// Every character survives writing and reading back, and the text is ASCII.
TEST(Write, AsciiTextThatReadsBackToTheSameCharacters) {
  std::string all;
  for (int c = 0; c < 0x80; ++c) all += static_cast<char>(c);
  all += "çğıöşüÇĞİÖŞÜ₺€\uFFFD\uFFFF𝄞\U0010FFFF";
  const std::string written = json::write(json::Value(all));
  EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  })) << written;
  const auto back = json::parse(written);
  ASSERT_TRUE(back);
  EXPECT_EQ(all, back->text());
}

}  // namespace
