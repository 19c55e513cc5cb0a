#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "tests/rest/service_fixture.h"
#include "tests/support/firebird_server.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::kJsonType;
using rest_test::Reply;
using rest_test::Service;
using testing::HasSubstr;

constexpr const char* kCatalogue[] = {"/Stok", "/grup", "/Garson"};

// Sets how many read attachments the next data module gets, for this test only.
class ReadAttachments {
 public:
  explicit ReadAttachments(const char* n) { setenv("TAVRINREST_READ_ATTACHMENTS", n, 1); }
  ~ReadAttachments() { unsetenv("TAVRINREST_READ_ATTACHMENTS"); }
};

// The demo restaurant with rows that make the listings' texts work: letters
// beyond ASCII, quotes and slashes, long names, amounts in the thousands,
// negative and NULL, NULL columns.
void add_catalogue_rows(const Service& service) {
  // Through the server when there is one: it holds the files.
  SecondAttachment till(service.main_name());
  till.execute(
      "INSERT INTO T_STOK (STOK_ID, STOK_KODU, STOK_ADI, SATIS_FIYATI, GRUBU_ID, SIRA_NO) VALUES "
      "(901, 'Ş/1', 'Şöyle \"özel\" İçli Köfte \\ ğ', 1234567.891, 4, 0)");
  till.execute(
      "INSERT INTO T_STOK (STOK_ID, STOK_ADI, SATIS_FIYATI, SIRA_NO) VALUES "
      "(902, '" +
      std::string(50, 'x') + "', -0.005, 1)");
  till.execute("INSERT INTO T_STOK (STOK_ID, SIRA_NO) VALUES (903, 2)");
  till.execute("INSERT INTO T_GRUBU (GRUBU_ID, GRUBU, SIRA_NO) VALUES (90, 'Dürüm/Çiğ', 0)");
  till.execute("INSERT INTO T_GRUBU (GRUBU_ID, SIRA_NO) VALUES (91, 99)");
  till.execute("INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (90, 'İsmail Ağa')");
  till.execute("INSERT INTO T_GARSON (GARSON_ID) VALUES (91)");
}

// Each catalogue listing's content type and body, from a service whose data
// module has `attachments` read attachments ("0": every listing on s_DM).
std::map<std::string, std::string> listings(const char* attachments, const FirebirdServer* server) {
  const ReadAttachments setting(attachments);
  const Service service(TestDatabase::Contents::demo, locale::RegionalSettings::turkish(), server);
  add_catalogue_rows(service);
  std::map<std::string, std::string> answers;
  for (const char* path : kCatalogue) {
    const Reply reply = service.get(path);
    EXPECT_EQ(200, reply.status) << path;
    answers[path] = reply.content_type + "\n" + reply.body;
  }
  return answers;
}

class ReadPathTest : public testing::TestWithParam<bool> {
 protected:
  ReadPathTest() {
    if (GetParam()) server_ = std::make_unique<FirebirdServer>();
  }
  std::unique_ptr<FirebirdServer> server_;  // through it, else embedded files
};

INSTANTIATE_TEST_SUITE_P(EmbeddedAndThroughAServer, ReadPathTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "server" : "embedded";
                         });

TEST_P(ReadPathTest, ListingsOnReadPathsAnswerByteForByteWhatTheDataModuleAnswers) {
  const auto on_data_module = listings("0", server_.get());
  ASSERT_THAT(on_data_module.at("/Stok"), HasSubstr("\\u015E\\u00F6yle \\\"\\u00F6zel\\\""));
  EXPECT_EQ(on_data_module, listings("3", server_.get()));
}

// Many phones at once, the catalogue beside the resource thread's listings and
// writes: every answer whole and the same as alone.
TEST_P(ReadPathTest, ParallelListingsBesideWritesAnswerTheSame) {
  const ReadAttachments setting("3");
  const Service service(TestDatabase::Contents::demo, locale::RegionalSettings::turkish(),
                        server_.get());
  add_catalogue_rows(service);
  std::map<std::string, std::string> alone;
  for (const char* path : kCatalogue) alone[path] = service.get(path).body;

  std::vector<std::thread> phones;
  std::vector<std::vector<std::string>> wrong(8);
  for (int phone = 0; phone < 8; ++phone)
    phones.emplace_back([&, phone] {
      for (int i = 0; i < 24; ++i) {
        const char* path = kCatalogue[(phone + i) % 3];
        if (i % 4 == 3) {
          const Reply line = service.send("POST", "/AdisyonHareket",
                                          R"({"STOK_ID":"4","ADISYON_ID":"1","GARSON":"1"})");
          if (line.status != 200) wrong[phone].push_back("POST: " + line.body);
          continue;
        }
        const Reply reply = service.get(i % 5 == 0 ? "/Masa" : path);
        if (reply.status != 200)
          wrong[phone].push_back(reply.body);
        else if (i % 5 != 0 && (reply.content_type != kJsonType || reply.body != alone[path]))
          wrong[phone].push_back(std::string(path) + " answered " + reply.body);
      }
    });
  for (std::thread& t : phones) t.join();
  for (const auto& answers : wrong) EXPECT_THAT(answers, testing::IsEmpty());
}

TEST(ReadPathOutage, ListingsComeBackAfterTheServerRestarts) {
  FirebirdServer server;
  const ReadAttachments setting("2");
  const Service service(TestDatabase::Contents::demo, locale::RegionalSettings::turkish(), &server);
  std::map<std::string, std::string> before;
  for (const char* path : kCatalogue) before[path] = service.get(path).body;

  // Restarted while no listing came: each path asks before it serves after a
  // pause, so the first listings after the restart are served.
  server.stop();
  server.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  for (const char* path : kCatalogue) {
    const Reply reply = service.get(path);
    EXPECT_EQ(200, reply.status) << path << ": " << reply.body;
    EXPECT_EQ(before[path], reply.body) << path;
  }

  // A listing that meets the server away fails with its message; the next one
  // once it is back connects afresh.
  server.stop();
  const Reply failed = service.get("/Stok");
  EXPECT_EQ(500, failed.status);
  EXPECT_THAT(failed.body, HasSubstr("Internal Application Error"));
  EXPECT_THAT(failed.body, testing::AnyOf(HasSubstr("Error reading data from the connection."),
                                          HasSubstr("Unable to complete network request")));
  server.start();
  EXPECT_EQ(before["/Stok"], service.get("/Stok").body);
}

}  // namespace
