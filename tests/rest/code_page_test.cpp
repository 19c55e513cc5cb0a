// The till writes the restaurant's database in its Windows code page while
// the service runs under tr_TR.UTF-8 with the till's code page named: text
// crosses in the till's bytes both ways, and a column's size counts them.
// Through the embedded engine and through a Firebird server, as a restaurant
// shares the database with the till.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"
#include "tests/support/captured_settings.h"
#include "tests/support/firebird_server.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::Reply;
using rest_test::Service;

// Every Turkish letter outside ASCII, its byte in Windows-1254, and the
// answer's escapes for it.
constexpr std::string_view kTurkish = "ğüşıöçİĞÜŞÖÇ";
constexpr std::string_view kTurkish1254 = "\xF0\xFC\xFE\xFD\xF6\xE7\xDD\xD0\xDC\xDE\xD6\xC7";
constexpr std::string_view kTurkishJson =
    R"(\u011F\u00FC\u015F\u0131\u00F6\u00E7\u0130\u011E\u00DC\u015E\u00D6\u00C7)";
constexpr std::string_view kTurkishHex = "F0FCFEFDF6E7DDD0DCDED6C7";

locale::RegionalSettings with_database_code_set(const char* code_set) {
  locale::RegionalSettings s = captured_under("tr_TR.UTF-8");
  s.database_code_set = code_set;
  return s;
}

// `count` Turkish letters, the twelve over again; each is two bytes of UTF-8.
std::string turkish_letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += kTurkish.substr(2 * i % kTurkish.size(), 2);
  return text;
}

std::string bill_body(std::string_view garson) {
  return R"({"GARSON":")" + std::string(garson) + R"(","MASA_ID":"3"})";
}

// false: the embedded engine; true: a Firebird server of the test's own.
class CodePageTest : public testing::TestWithParam<bool> {
 protected:
  CodePageTest()
      : server_(GetParam() ? std::make_unique<FirebirdServer>() : nullptr),
        service_(std::make_unique<Service>(TestDatabase::Contents::demo,
                                           with_database_code_set("WIN1254"), server_.get())),
        other_(service_->main_name()) {}
  ~CodePageTest() override {
    service_.reset();  // before the server it reaches the databases through
  }

  // The column's bytes as stored, read as bytes rather than text.
  std::string stored_bytes(std::string_view column, std::string_view from_where) {
    return other_.read("SELECT CAST(" + std::string(column) +
                       " AS VARCHAR(100) CHARACTER SET OCTETS) FROM " + std::string(from_where));
  }
  std::string bills() { return other_.read("SELECT COUNT(*) FROM T_ADISYON"); }

  std::unique_ptr<FirebirdServer> server_;
  std::unique_ptr<Service> service_;
  SecondAttachment other_;
};

TEST_P(CodePageTest, TextFromThePhonesIsStoredInTheTillsBytes) {
  const Reply reply = service_->send("POST", "/Adisyon", bill_body(kTurkish));
  ASSERT_EQ(200, reply.status) << reply.body.substr(0, 400);
  EXPECT_EQ(kTurkish1254, stored_bytes("GARSON", "T_ADISYON WHERE MASA_ID = 3"));
}

TEST_P(CodePageTest, TextTheTillWroteReadsBackAsTheSameLetters) {
  other_.execute("INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (9, x'" +
                 std::string(kTurkishHex) + "')");
  ASSERT_EQ(kTurkish1254, stored_bytes("GARSON", "T_GARSON WHERE GARSON_ID = 9"));
  const Reply reply = service_->get("/Garson");
  EXPECT_EQ(200, reply.status);
  EXPECT_NE(std::string::npos,
            reply.body.find(R"({"GARSON_ID":"9","GARSON":")" + std::string(kTurkishJson) + "\"}"))
      << reply.body;
}

// GARSON is VARCHAR(20): twenty letters are twenty bytes under the till's
// code page, forty under UTF-8, where ten is the most that fits.
TEST_P(CodePageTest, AWaitersNameFitsItsColumnInTheBytesStored) {
  const struct {
    const char* code_set;
    std::size_t letters;
    bool fits;
  } cases[] = {
      {"WIN1254", 20, true},
      {"WIN1254", 21, false},
      {"UTF-8", 10, true},
      {"UTF-8", 11, false},
  };
  for (const auto& c : cases) {
    const std::string what =
        std::string(c.code_set) + ", " + std::to_string(c.letters) + " letters";
    locale::use_regional(with_database_code_set(c.code_set));
    other_.execute("DELETE FROM T_ADISYON");
    const std::string name = turkish_letters(c.letters);
    const Reply reply = service_->send("POST", "/Adisyon", bill_body(name));
    if (c.fits) {
      EXPECT_EQ(200, reply.status) << what << ": " << reply.body.substr(0, 400);
      const std::size_t bytes = c.code_set == std::string_view("UTF-8") ? 2 * c.letters : c.letters;
      EXPECT_EQ(bytes, stored_bytes("GARSON", "T_ADISYON WHERE MASA_ID = 3").size()) << what;
      continue;
    }
    rest_test::expect_failure(reply, "Size Mismatch - Field GARSON size is too small for data",
                              what);
    EXPECT_EQ("0", bills()) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, CodePageTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& engine) {
                           return engine.param ? "ThroughTheServer" : "Embedded";
                         });

}  // namespace
