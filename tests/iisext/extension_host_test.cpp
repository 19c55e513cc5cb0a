#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/locale/regional_settings.h"
#include "tests/iisext/extension_folder.h"
#include "tests/iisext/extension_host_process.h"
#include "tests/support/regional_run.h"
#include "tests/support/second_attachment.h"

namespace {

using testing::HasSubstr;

// extension-host serving the extension from its folder.
class ExtensionHostTest : public testing::Test {
 protected:
  ExtensionFolder folder_;
  ExtensionHostProcess host_{folder_.library()};
};

TEST_F(ExtensionHostTest, TheRootPageNeedsNoDatabase) {
  const web_test::HttpReply reply = host_.send("GET", "/");
  EXPECT_EQ(200, reply.status);
  EXPECT_THAT(reply.body, HasSubstr("<html>"));
}

TEST_F(ExtensionHostTest, DiningTablesComeFromTheDatabaseBesideTheLibrary) {
  const web_test::HttpReply reply = host_.send("GET", "/Masa");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("application/JSON ; charset = UTF8",
            reply.header("Content-Type"));  // as the resource set it
  EXPECT_THAT(
      reply.body,
      testing::StartsWith(R"([{"MASA_ID":"1","MASA_ADI":"Salon 1","ACIK_KAPALI":"1","TUTAR":")" +
                          regional_run().json_amount("0.00") + R"("})"));
  EXPECT_EQ("", host_.errors());
}

// Amounts follow the regional settings the host was started under.
TEST(ExtensionHostRegional, PricesAreAmountsInTheRegionalNotation) {
  const RegionalRun& run = regional_run();
  ExtensionFolder folder;
  folder.database().execute_main("UPDATE T_STOK SET SATIS_FIYATI = 1234.5 WHERE STOK_ID = 4");
  ExtensionHostProcess host(folder.library());
  const web_test::HttpReply reply = host.send("GET", "/Stok");
  EXPECT_EQ(200, reply.status);
  for (const std::string& price :
       {R"("STOK_ADI":"\u0130skender","SATIS_FIYATI":")" + run.json_amount("1,234.50"),
        R"("STOK_ADI":"Limonata","SATIS_FIYATI":")" + run.json_amount("55.50")})
    EXPECT_THAT(reply.body, HasSubstr(price)) << run.lc_all;
}

TEST_F(ExtensionHostTest, WithoutContentOfItsOwnTheAnswerHasNoBody) {
  // A path no action serves, and a method its action does not serve.
  const struct {
    const char* method;
    const char* path;
  } cases[] = {{"GET", "/NoSuchPath"}, {"DELETE", "/Masa"}};
  for (const auto& c : cases) {
    const web_test::HttpReply reply = host_.send(c.method, c.path);
    EXPECT_EQ(200, reply.status) << c.method << " " << c.path;
    EXPECT_EQ("", reply.body) << c.method << " " << c.path;
  }
}

TEST_F(ExtensionHostTest, SigtermEndsTheHostCleanly) {
  const int status = host_.stop();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

// The till's code page named in the environment a host starts with.
class CodePageNamed {
 public:
  explicit CodePageNamed(const char* name) { setenv(locale::kCodePageVariable, name, 1); }
  ~CodePageNamed() { unsetenv(locale::kCodePageVariable); }
  CodePageNamed(const CodePageNamed&) = delete;
  CodePageNamed& operator=(const CodePageNamed&) = delete;
};

// Under a UTF-8 locale, a host told the till's code page exchanges text with
// the database in the till's Windows-1254 bytes, both ways.
TEST(ExtensionHostCodePage, TextCrossesInTheTillsCodePage) {
  constexpr std::string_view kTurkish1254 = "\xF0\xFC\xFE\xFD\xF6\xE7\xDD\xD0\xDC\xDE\xD6\xC7";
  ExtensionFolder folder;
  folder.database().execute_main(
      "INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (9, x'F0FCFEFDF6E7DDD0DCDED6C7')");
  {
    const CodePageNamed code_page("WIN1254");
    ExtensionHostProcess host(folder.library());
    EXPECT_THAT(
        host.send("GET", "/Garson").body,
        HasSubstr(R"({"GARSON_ID":"9","GARSON":")"
                  R"(\u011F\u00FC\u015F\u0131\u00F6\u00E7\u0130\u011E\u00DC\u015E\u00D6\u00C7"})"));
    EXPECT_EQ(200,
              host.send("POST", "/Adisyon", R"({"GARSON":"ğüşıöçİĞÜŞÖÇ","MASA_ID":"3"})").status);
    EXPECT_EQ("", host.errors());
    host.stop();  // lets go of the file
  }
  SecondAttachment till(folder.database().main_path());
  EXPECT_EQ(kTurkish1254,
            till.read("SELECT CAST(GARSON AS VARCHAR(20) CHARACTER SET OCTETS) FROM T_ADISYON "
                      "WHERE MASA_ID = 3"));
}

// Serving would write text the till cannot read: the host does not start,
// and says why.
TEST(ExtensionHostCodePage, AnUnknownCodePageStopsTheStart) {
  ExtensionFolder folder;
  const CodePageNamed code_page("WIN9999");
  EXPECT_THAT([&] { ExtensionHostProcess host(folder.library()); },
              testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                  HasSubstr("The databases' code page \"WIN9999\" (TAVRINREST_CODE_PAGE) is not "
                            "one this machine can convert"),
                  HasSubstr("extension-host: the extension refused to start"))));
}

}  // namespace
