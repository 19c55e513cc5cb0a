#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "tests/rest/service_fixture.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::kDefaultPage;
using rest_test::Reply;
using rest_test::Service;

// The error page escapes the message's quotes.
std::string as_on_page(std::string_view message) {
  std::string out;
  for (char c : message) out += c == '\'' ? std::string("&#39;") : std::string(1, c);
  return out;
}

class AyarResourceTest : public testing::Test {
 protected:
  Reply put(std::string_view body) const { return service_.send("PUT", "/Ayar", body); }
  std::string stored() { return settings_.read("SELECT MOBIL_H FROM T_AYAR"); }

  Service service_;  // the demo row: STOK_GRUPLAMA "EVET", MOBIL_H 1
  SecondAttachment settings_{service_.database().settings_path()};
};

TEST_F(AyarResourceTest, GetAnswersOneObjectFromTheSettingsRow) {
  service_.execute_settings("UPDATE T_AYAR SET STOK_GRUPLAMA = NULL, MOBIL_H = 4");
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"","MOBIL_H":"4"}])", service_.get("/Ayar").body);
  service_.execute_settings("UPDATE T_AYAR SET STOK_GRUPLAMA = 'HAYIR', MOBIL_H = NULL");
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"HAYIR","MOBIL_H":""}])", service_.get("/Ayar").body);
}

TEST_F(AyarResourceTest, EmptySettingsTableGetsItsRowFromThePut) {
  service_.execute_settings("DELETE FROM T_AYAR");
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"","MOBIL_H":""}])", service_.get("/Ayar").body);
  EXPECT_EQ(kDefaultPage, put(R"({"MOBIL_H":"5"})").body);
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"","MOBIL_H":"5"}])", service_.get("/Ayar").body);
  EXPECT_EQ("1", settings_.read("SELECT COUNT(*) FROM T_AYAR"));
}

// Each body begins from MOBIL_H 3; the PUT sets no content of its own.
TEST_F(AyarResourceTest, PutStoresTheTextOfMobilH) {
  const struct {
    std::string_view body, stored;
  } cases[] = {{R"({"MOBIL_H":1})", "1"},
               {R"({"MOBIL_H":"1"})", "1"},
               {R"({"MOBIL_H":""})", ""},
               {R"({"MOBIL_H":5})", "5"},
               {R"({"MOBIL_H":1e3})", "1000"},
               {R"({"MOBIL_H":"-32768"})", "-32768"},
               {R"({"MOBIL_H":{"a":1}})", ""},  // an object reads as the empty text
               {R"({"MOBIL_H":[2]})", ""},
               {R"({"MOBIL_H":"7","MOBIL_H":"8"})", "7"},
               {R"({"STOK_GRUPLAMA":"HAYIR","X":1,"MOBIL_H":6})", "6"},
               {"\xEF\xBB\xBF{\"MOBIL_H\":9}", "9"},
               {"{\"MOBIL_H\":9}\n", "9"},
               {" \t\r\n{ \"MOBIL_H\" : 9 } \r\n", "9"}};
  for (const auto& c : cases) {
    service_.execute_settings("UPDATE T_AYAR SET MOBIL_H = 3");
    const Reply reply = put(c.body);
    EXPECT_EQ(200, reply.status) << c.body;
    EXPECT_EQ(kDefaultPage, reply.body) << c.body;
    EXPECT_EQ(c.stored, stored()) << c.body;
    EXPECT_EQ(R"([{"STOK_GRUPLAMA":"EVET","MOBIL_H":")" + std::string(c.stored) + R"("}])",
              service_.get("/Ayar").body)
        << c.body;
  }
}

// Each failure stores nothing and leaves no pending change for a later request.
TEST_F(AyarResourceTest, PutThatFailsStoresNothing) {
  const std::string no_key = "Key 'MOBIL_H' not found in the request body";
  const std::string no_object =
      "The request body is not a JSON object; key 'MOBIL_H' cannot be read";
  const struct {
    std::string_view body;
    std::string message;
  } cases[] = {
      {R"({"MOBIL_H":"abc"})", "'abc' is not a valid integer value for field 'MOBIL_H'"},
      {R"({"MOBIL_H":2.5})", "'2,5' is not a valid integer value for field 'MOBIL_H'"},
      {R"({"MOBIL_H":2.50})", "'2,5' is not a valid integer value for field 'MOBIL_H'"},
      {R"({"MOBIL_H":null})", "'null' is not a valid integer value for field 'MOBIL_H'"},
      {R"({"MOBIL_H":true})", "'true' is not a valid integer value for field 'MOBIL_H'"},
      {R"({"MOBIL_H":40000})",
       "40000 is not a valid value for field 'MOBIL_H'. The allowed range is -32768 to 32767"},
      {R"({"MOBIL_H":123456789012345678901})",
       "'123456789012345678901' is not a valid integer value"},
      {R"({"STOK_GRUPLAMA":"1"})", no_key},
      {R"({"mobil_h":"1"})", no_key},
      {"", no_object},
      {R"({"MOBIL_H":"1")", no_object},
      {R"({"MOBIL_H":"1"} x)", no_object},
      {R"({"MOBIL_H":"1"}{})", no_object},
      {R"([{"MOBIL_H":"1"}])", "Invalid class typecast"},
      {R"("1")", "Invalid class typecast"},
      {"1", "Invalid class typecast"},
      {"null", "Invalid class typecast"}};
  service_.execute_settings("UPDATE T_AYAR SET MOBIL_H = 3");
  for (const auto& c : cases) {
    const Reply reply = put(c.body);
    EXPECT_EQ(500, reply.status) << c.body;
    EXPECT_NE(std::string::npos, reply.body.find("<p>" + as_on_page(c.message) + "</p>"))
        << c.body << "\n"
        << reply.body;
    EXPECT_EQ(db::DatasetState::browse, s_DM->qryAyar.state()) << c.body;
    EXPECT_EQ("3", stored()) << c.body;
    EXPECT_EQ(R"([{"STOK_GRUPLAMA":"EVET","MOBIL_H":"3"}])", service_.get("/Ayar").body) << c.body;
  }
  put(R"({"MOBIL_H":"2"})");
  EXPECT_EQ("2", stored());
}

// Another program's uncommitted change to the row makes the post fail at
// once; the change this PUT began must not reach the database afterwards.
TEST_F(AyarResourceTest, PutMeetingAnotherProgramsLockStoresNothing) {
  service_.get("/Ayar");
  settings_.hold("UPDATE T_AYAR SET YAZICI_1 = 'kasa'");
  const Reply reply = put(R"({"MOBIL_H":"9"})");
  EXPECT_EQ(500, reply.status);
  EXPECT_NE(std::string::npos, reply.body.find("update conflicts with concurrent update"))
      << reply.body;
  EXPECT_EQ(db::DatasetState::browse, s_DM->qryAyar.state());
  settings_.release();

  // A PUT that fails before its own write has nothing to post but the first one's.
  EXPECT_EQ(500, put("{}").status);
  EXPECT_EQ("1", stored());
  EXPECT_EQ(R"([{"STOK_GRUPLAMA":"EVET","MOBIL_H":"1"}])", service_.get("/Ayar").body);
}

}  // namespace
