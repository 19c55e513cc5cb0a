#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "rest/messages.h"
#include "tests/rest/service_fixture.h"

namespace {

using rest_test::kDefaultPage;
using rest_test::kDefaultPageType;
using rest_test::kJsonType;

class ActionTableTest : public testing::Test {
 protected:
  rest_test::Service service_;
};

TEST_F(ActionTableTest, RootPageAnswersEveryMethodWithoutReadingTheBody) {
  const struct {
    std::string_view method, body;
  } cases[] = {{"GET", ""},    {"POST", "[not json"}, {"PUT", "{\"MOBIL_H\":\"x\"}"},
               {"DELETE", ""}, {"PATCH", ""},         {"OPTIONS", ""}};
  for (const auto& c : cases) {
    const rest_test::Reply reply = service_.send(c.method, "/", c.body);
    EXPECT_EQ(200, reply.status) << c.method;
    EXPECT_EQ("text/html", reply.content_type) << c.method;
    EXPECT_EQ(kRootPage, reply.body) << c.method;
  }
  const rest_test::Reply head = service_.send("HEAD", "/");
  EXPECT_EQ(200, head.status);
  EXPECT_EQ("", head.body);
}

TEST_F(ActionTableTest, PathsMatchWholeAndWithoutRegardToCase) {
  const std::string masa = service_.get("/Masa").body;
  const std::string grup = service_.get("/grup").body;
  ASSERT_EQ('[', masa.front());
  ASSERT_NE(masa, grup);
  for (std::string_view path : {"/masa", "/MASA"}) {
    const rest_test::Reply reply = service_.get(path);
    EXPECT_EQ(kJsonType, reply.content_type) << path;
    EXPECT_EQ(masa, reply.body) << path;
  }
  for (std::string_view path : {"/Grup", "/GRUP"}) EXPECT_EQ(grup, service_.get(path).body) << path;
}

TEST_F(ActionTableTest, NoResourceRunsForAnUnmatchedPathOrAnUnservedMethod) {
  const struct {
    std::string_view method, path;
  } cases[] = {{"GET", "/Masa/"},        {"GET", "/Masa/1"},      {"GET", "/Nothing"},
               {"DELETE", "/Masa"},      {"POST", "/Masa"},       {"PUT", "/Stok"},
               {"GET", "/Miktar"},       {"POST", "/Miktar"},     {"GET", "/MutfakYazdir"},
               {"PUT", "/MutfakYazdir"}, {"GET", "/AdisyonFisi"}, {"DELETE", "/Ayar"},
               {"POST", "/Ayar"},        {"PATCH", "/Adisyon"},   {"DELETE", "/AdisyonHareket"}};
  for (const auto& c : cases) {
    const rest_test::Reply reply = service_.send(c.method, c.path, "{\"MOBIL_H\":\"7\"}");
    EXPECT_EQ(200, reply.status) << c.method << " " << c.path;
    EXPECT_EQ(kDefaultPageType, reply.content_type) << c.method << " " << c.path;
    EXPECT_EQ(kDefaultPage, reply.body) << c.method << " " << c.path;
  }
  // POST and DELETE on "/Ayar" stored nothing.
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"EVET","MOBIL_H":"1"}])", service_.get("/Ayar").body);
}

// A column missing from the product table fails on the first row, after the
// array was begun: the error page goes out as plain HTML, and the next request
// is served as usual.
TEST_F(ActionTableTest, FailureInsideAListingGivesTheErrorPage) {
  service_.execute_main("ALTER TABLE T_STOK ALTER COLUMN GRUBU_ID TO GRUP_NO");
  const rest_test::Reply failed = service_.get("/Stok");
  EXPECT_EQ(500, failed.status);
  EXPECT_EQ("text/html", failed.content_type);
  EXPECT_NE(std::string::npos, failed.body.find("Internal Application Error")) << failed.body;
  EXPECT_NE(std::string::npos, failed.body.find("qryStok: Field &#39;GRUBU_ID&#39; not found"))
      << failed.body;
  EXPECT_NE(std::string::npos, failed.body.find("/Stok")) << failed.body;

  const rest_test::Reply next = service_.get("/grup");
  EXPECT_EQ(200, next.status);
  EXPECT_EQ(0u, next.body.find(R"([{"GRUBU_ID":"1",)")) << next.body;
}

// The listing that failed had prepared its select against the renamed column; once
// another program renames it back, the next listing prepares afresh and succeeds.
TEST_F(ActionTableTest, AListingThatFailedOnAChangedTableWorksOnceTheTableIsBack) {
  service_.execute_main("ALTER TABLE T_STOK ALTER COLUMN GRUBU_ID TO GRUP_NO");
  EXPECT_EQ(500, service_.get("/Stok").status);
  service_.execute_main("ALTER TABLE T_STOK ALTER COLUMN GRUP_NO TO GRUBU_ID");
  const rest_test::Reply after = service_.get("/Stok");
  EXPECT_EQ(200, after.status) << after.body;
  EXPECT_EQ(0u, after.body.find(R"([{"STOK_ID":"1",)")) << after.body;
  EXPECT_NE(std::string::npos, after.body.find(R"("GRUBU_ID":"1"})")) << after.body;
}

// A host whose data module could not be created answers its resources with
// the error page instead of falling over; the root page needs no data module.
TEST_F(ActionTableTest, WithoutADataModuleResourcesFailAndTheRootPageAnswers) {
  std::unique_ptr<Ts_DM> created = std::move(s_DM);
  const rest_test::Reply failed = service_.get("/Masa");
  const rest_test::Reply root = service_.get("/");
  s_DM = std::move(created);
  EXPECT_EQ(500, failed.status);
  EXPECT_NE(std::string::npos, failed.body.find(kNoDataModule)) << failed.body;
  EXPECT_EQ(kRootPage, root.body);
}

}  // namespace
