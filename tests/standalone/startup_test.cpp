#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "platform/locale/regional_settings.h"
#include "startup/messages.h"
#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"
#include "tests/standalone/form_fixture.h"

namespace {

using StartupTest = FormTest;

// How far the start-up got: each connection's string, connected, transaction active.
struct Reached {
  std::string main_name;
  bool main_connected, main_active;
  std::string settings_name;
  bool settings_connected, settings_active;
};

TEST_F(StartupTest, EachFailureShowsTheMessageOnceAndStopsWhereItHappened) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> listed;
    Reached reached;
  } cases[] = {
      {"no database.txt", std::nullopt, {}, {"", false, false, "", false, false}},
      {"an empty file", "", {}, {"", false, false, "", false, false}},
      {"line 1 empty", "\n{settings}\n", {"", "{settings}"}, {"", false, false, "", false, false}},
      {"line 1 unreachable",
       "{missing}\n{settings}\n",
       {"{missing}", "{settings}"},
       {"{missing}", false, false, "", false, false}},
      {"one line only", "{main}", {"{main}"}, {"{main}", true, true, "", false, false}},
      {"line 2 unreachable",
       "{main}\r{missing}\r",
       {"{main}", "{missing}"},
       {"{main}", true, true, "{missing}", false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    create_form(c.file);
    EXPECT_THAT(boxes_.texts(), testing::ElementsAre(std::string(kCheckDatabaseConnections)));
    std::vector<std::string> listed;
    for (const std::string& line : c.listed) listed.push_back(path_text(line));
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < form().ComboBox1.item_count(); ++i)
      shown.push_back(form().ComboBox1.item(i));
    EXPECT_EQ(listed, shown);
    EXPECT_EQ(path_text(c.reached.main_name), s_DM->IBDatabase1.database_name());
    EXPECT_EQ(c.reached.main_connected, s_DM->IBDatabase1.connected());
    EXPECT_EQ(c.reached.main_active, s_DM->IBTransaction1.active());
    EXPECT_EQ(path_text(c.reached.settings_name), s_DM->IBDatabase2.database_name());
    EXPECT_EQ(c.reached.settings_connected, s_DM->IBDatabase2.connected());
    EXPECT_EQ(c.reached.settings_active, s_DM->IBTransaction2.active());
    form_.reset();
    s_DM.reset();
  }
}

TEST_F(StartupTest, BothDatabasesConnectQuietlyAndFurtherLinesAreOnlyListed) {
  create_form("\xEF\xBB\xBF{main}\r\n{settings}\r\nthird line\r\n");
  EXPECT_THAT(boxes_.texts(), testing::IsEmpty());
  EXPECT_EQ(3u, form().ComboBox1.item_count());
  EXPECT_EQ("third line", form().ComboBox1.item(2));
  EXPECT_EQ(database_.main_path(), s_DM->IBDatabase1.database_name());
  EXPECT_TRUE(s_DM->IBTransaction1.active());
  EXPECT_EQ(database_.settings_path(), s_DM->IBDatabase2.database_name());
  EXPECT_TRUE(s_DM->IBTransaction2.active());
  EXPECT_STREQ("", form().ComboBox1.value());  // nothing selected
}

// A code page nothing converts to stops the start-up before either database
// is touched: no text reaches the till's database in the wrong bytes.
TEST_F(StartupTest, AnUnknownCodePageShowsTheMessageAndSetsNoDatabase) {
  regional_.database_code_set = "WIN9999";
  create_form("{main}\n{settings}\n");
  EXPECT_THAT(boxes_.texts(), testing::ElementsAre(std::string(kCheckDatabaseConnections)));
  EXPECT_EQ(2u, form().ComboBox1.item_count());
  EXPECT_EQ("", s_DM->IBDatabase1.database_name());
  EXPECT_FALSE(s_DM->IBDatabase1.connected());
  EXPECT_EQ("", s_DM->IBDatabase2.database_name());
  EXPECT_FALSE(s_DM->IBDatabase2.connected());
}

TEST_F(StartupTest, WithoutDatabasesTheServerStillStartsAndDataResourcesFail) {
  create_form(std::nullopt);
  const std::uint16_t port = web_test::unused_port();
  form().EditPort.value(std::to_string(port).c_str());
  form().ButtonStart.do_callback();
  EXPECT_EQ(200, web_test::send_request(port, "GET", "/").status);
  const web_test::HttpReply masa = web_test::send_request(port, "GET", "/Masa");
  EXPECT_EQ(500, masa.status);
  EXPECT_THAT(masa.body, testing::HasSubstr("Database name is missing"));
}

}  // namespace
