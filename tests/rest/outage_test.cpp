#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "platform/db/query.h"
#include "platform/locale/regional_settings.h"
#include "platform/web/http_server.h"
#include "platform/web/request_handler.h"
#include "rest/WebModuleUnit1.h"
#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"
#include "tests/rest/service_fixture.h"
#include "tests/support/firebird_server.h"
#include "tests/support/test_database.h"

namespace {

using testing::HasSubstr;

void connect(db::Connection& database, db::Transaction& transaction, const std::string& name) {
  database.set_database_name(name);
  database.connect();
  transaction.start();
  transaction.commit_retaining();
}

// The service with both databases behind a Firebird server of the test's own, which the
// test stops and starts while the service runs on.
class OutageTest : public testing::Test {
 protected:
  OutageTest() {
    FirebirdServer::serve(database_.folder());
    s_DM = std::make_unique<Ts_DM>();
    connect(s_DM->IBDatabase1, s_DM->IBTransaction1, main());
    connect(s_DM->IBDatabase2, s_DM->IBTransaction2,
            server_.connection_string(database_.settings_path()));
    http_.set_default_port(web_test::unused_port());
    http_.set_active(true);
  }
  ~OutageTest() override {
    http_.set_active(false);
    s_DM.reset();
  }

  web_test::HttpReply send(std::string_view method, std::string_view target,
                           std::string_view body = "") const {
    return web_test::send_request(http_.default_port(), method, target, body);
  }
  std::string main() const { return server_.connection_string(database_.main_path()); }

  TestDatabase database_{TestDatabase::Contents::demo};
  FirebirdServer server_;
  const ServiceContext context_ = rest_test::test_context();
  web::RequestHandler handler_{WebModuleClass(context_)};
  web::HttpServer http_{handler_};
};

TEST_F(OutageTest, RequestsFailWhileTheServerIsAwayAndTheFirstOneAfterSucceeds) {
  const std::string masa = send("GET", "/Masa").body;
  const std::string ayar = send("GET", "/Ayar").body;
  ASSERT_THAT(masa, HasSubstr("MASA_ID"));
  ASSERT_THAT(ayar, HasSubstr("MOBIL_H"));

  server_.stop();
  // The first meets the dead attachment, the second finds no server to connect to.
  for (const char* message :
       {"Error reading data from the connection.", "Unable to complete network request"}) {
    const web_test::HttpReply failed = send("GET", "/Masa");
    EXPECT_EQ(500, failed.status);
    EXPECT_THAT(failed.body, HasSubstr("Internal Application Error"));
    EXPECT_THAT(failed.body, HasSubstr(message));
  }

  // The settings database saw no request in the outage: it is found dead all the same.
  server_.start();
  const web_test::HttpReply masa_after = send("GET", "/Masa");
  EXPECT_EQ(200, masa_after.status) << masa_after.body;
  EXPECT_EQ(masa, masa_after.body);
  const web_test::HttpReply ayar_after = send("GET", "/Ayar");
  EXPECT_EQ(200, ayar_after.status) << ayar_after.body;
  EXPECT_EQ(ayar, ayar_after.body);
}

// The server restarts while no request comes: the attachments are dead without
// knowing it, and the first request after a pause is served all the same.
TEST_F(OutageTest, FirstRequestAfterARestartNoRequestSawSucceeds) {
  const std::string masa = send("GET", "/Masa").body;
  ASSERT_THAT(masa, HasSubstr("MASA_ID"));
  server_.stop();
  server_.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the service sat idle

  const web_test::HttpReply after = send("GET", "/Masa");
  EXPECT_EQ(200, after.status) << after.body;
  EXPECT_EQ(masa, after.body);
}

// Lines go in while the server is killed: each either is stored whole, with what the
// database fills in, or not at all; every line answered with its number is there.
TEST_F(OutageTest, ALineWrittenWhenTheServerDiesIsStoredWholeOrNotAtAll) {
  constexpr std::string_view kLine = R"({"STOK_ID":"4","ADISYON_ID":"9001","GARSON":"1"})";
  std::atomic<bool> done = false;
  std::vector<std::string> answered;  // read after the join only
  std::atomic<std::size_t> posted = 0;
  int failed = 0;
  std::thread waiter([&] {
    while (!done) {
      const web_test::HttpReply reply = send("POST", "/AdisyonHareket", kLine);
      if (reply.status == 200) {
        answered.push_back(reply.body);
        ++posted;
      } else {
        ++failed;
      }
    }
  });
  while (posted < 20) std::this_thread::yield();
  server_.stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  server_.start();
  const std::size_t before_restart = posted;
  while (posted < before_restart + 20) std::this_thread::yield();
  done = true;
  waiter.join();
  EXPECT_GT(failed, 0);

  db::Connection other("IBDatabase1");
  other.set_database_name(main());
  other.set_params({"user_name=SYSDBA", "password=pinecrest"});
  db::Transaction tr("IBTransaction1", other);
  tr.set_params({"read_committed", "rec_version", "nowait"});
  db::Query lines("SQL", other, tr,
                  {"select SN, STOK_ADI, SATIS_FIYATI, MIKTAR, TUTAR, ARA_TUTAR, YAZDIR_KALAN",
                   "from T_STOK_HAREKET where ADISYON_ID = 9001 order by SN"});
  lines.open();
  std::vector<std::string> stored;
  for (; !lines.eof(); lines.next()) {
    const std::string sn = lines.field_by_name("SN").as_string();
    stored.push_back(sn);
    EXPECT_EQ("İskender", lines.field_by_name("STOK_ADI").as_string()) << sn;
    EXPECT_EQ(320.0, lines.field_by_name("SATIS_FIYATI").as_float()) << sn;
    EXPECT_EQ(1.0, lines.field_by_name("MIKTAR").as_float()) << sn;
    EXPECT_EQ(320.0, lines.field_by_name("TUTAR").as_float()) << sn;
    EXPECT_EQ(320.0, lines.field_by_name("ARA_TUTAR").as_float()) << sn;
    EXPECT_EQ(1.0, lines.field_by_name("YAZDIR_KALAN").as_float()) << sn;
  }
  for (const std::string& sn : answered) EXPECT_THAT(stored, testing::Contains(sn));
}

}  // namespace
