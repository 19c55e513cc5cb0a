#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/locale/text_codec.h"

namespace {

using locale::RegionalSettings;

RegionalSettings with_code_set(std::string code_set) {
  RegionalSettings s = RegionalSettings::turkish();
  s.code_set = std::move(code_set);
  return s;
}

TEST(TextCodec, Utf8IsPassedUnchanged) {
  const std::string broken = "\xFF\xC4";  // not even UTF-8: still untouched
  for (const char* name : {"UTF-8", "utf8", "Utf_8"}) {
    const RegionalSettings s = with_code_set(name);
    EXPECT_EQ("Mercimek Çorbası", locale::to_code_set("Mercimek Çorbası", s)) << name;
    EXPECT_EQ(broken, locale::from_code_set(broken, s)) << name;
  }
  // Names that only begin like it are other code sets.
  for (const char* name : {"UTF-16", "UTF-7"})
    EXPECT_NE("Çay", locale::to_code_set("Çay", with_code_set(name))) << name;
}

TEST(TextCodec, ConvertsTurkishLettersBothWays) {
  const RegionalSettings s = with_code_set("ISO-8859-9");
  const struct {
    std::string_view utf8, bytes;
  } cases[] = {
      {"İskender",
       "\xDD"
       "skender"},
      {"Çay",
       "\xC7"
       "ay"},
      {"Şiş Köfte ığüö",
       "\xDE"
       "i\xFE K\xF6"
       "fte \xFD\xF0\xFC\xF6"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.bytes, locale::to_code_set(std::string(c.utf8), s)) << c.utf8;
    EXPECT_EQ(c.utf8, locale::from_code_set(std::string(c.bytes), s)) << c.utf8;
  }
}

TEST(TextCodec, WhatTheCodeSetCannotHoldBecomesQuestionMarks) {
  const RegionalSettings s = with_code_set("ISO-8859-9");
  EXPECT_EQ("12,50? ? ay", locale::to_code_set("12,50₺ \xE2\x82 ay", s))
      << "the lira sign, then a cut sequence";
  EXPECT_EQ("a?b", locale::from_code_set("a\x80"
                                         "b",
                                         with_code_set("ASCII")));
  EXPECT_EQ("a?", locale::to_code_set("a\xC3", s)) << "input ends inside a character";
}

TEST(TextCodec, UnknownCodeSetFails) {
  EXPECT_THROW(locale::to_code_set("Çay", with_code_set("NO-SUCH-SET")), locale::CodecError);
}

// Every Turkish letter outside ASCII, and its byte in Windows-1254.
constexpr std::string_view kTurkish = "ğüşıöçİĞÜŞÖÇ";
constexpr std::string_view kTurkish1254 = "\xF0\xFC\xFE\xFD\xF6\xE7\xDD\xD0\xDC\xDE\xD6\xC7";

// Under a UTF-8 locale the till's database still holds Windows-1254; the
// machine's own text stays UTF-8. Firebird's name for it is taken too.
TEST(TextCodec, DatabaseTextHasACodeSetOfItsOwn) {
  for (const char* name : {"CP1254", "WINDOWS-1254", "WIN1254", "win1254"}) {
    RegionalSettings s = with_code_set("UTF-8");
    s.database_code_set = name;
    EXPECT_EQ(kTurkish1254, locale::to_database(std::string(kTurkish), s)) << name;
    EXPECT_EQ(kTurkish, locale::from_database(std::string(kTurkish1254), s)) << name;
    EXPECT_EQ(kTurkish, locale::to_code_set(std::string(kTurkish), s)) << name;
    EXPECT_NO_THROW(locale::check_database_code_set(s)) << name;
  }
}

TEST(TextCodec, UnknownDatabaseCodeSetIsNamedAtTheCheck) {
  for (const char* name : {"WIN9999", "CP-TURKISH", "WIN", "WIN12x4", "Q7"}) {
    RegionalSettings s = with_code_set("UTF-8");
    s.database_code_set = name;
    EXPECT_THAT([&] { locale::check_database_code_set(s); },
                testing::ThrowsMessage<locale::CodecError>(testing::StrEq(
                    "The databases' code page \"" + std::string(name) +
                    "\" (TAVRINREST_CODE_PAGE) is not one this machine can convert; \"iconv -l\" "
                    "lists those it can")));
  }
}

}  // namespace
