#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/iisext/extension_folder.h"
#include "tests/iisext/extension_host_process.h"
#include "tests/support/regional_run.h"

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

}  // namespace
