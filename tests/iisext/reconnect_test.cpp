#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/iisext/extension_folder.h"
#include "tests/iisext/extension_host_process.h"
#include "tests/support/firebird_server.h"
#include "tests/support/printed_jobs.h"
#include "tests/support/private_cups.h"
#include "tests/support/regional_run.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The extension started while a database is away: it lies behind a Firebird
// server that is stopped, the other database is a file at hand. Once the
// server is back, every resource works without a restart, whichever was away.
TEST(ExtensionReconnect, ADatabaseAwayAtStartIsConnectedOnceItIsBack) {
  const struct {
    std::string_view away;
    bool main_away, settings_away;
  } cases[] = {{"main", true, false}, {"settings", false, true}, {"both", true, true}};
  // First, so that the hosts find CUPS_SERVER set; the demo settings print on these.
  PrivateCups cups({"mutfak", "adisyon"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.away);
    ExtensionFolder folder;
    const TestDatabase& db = folder.database();
    // Bill 7 on table 3 with a line for the kitchen.
    db.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID) "
        "VALUES (7, CURRENT_TIMESTAMP, 3, 1)");
    db.execute_main(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR) "
        "VALUES (1, 7, 8, 2)");  // Adana Kebap 2 x 290
    FirebirdServer server;
    FirebirdServer::serve(db.folder());
    server.stop();
    folder.write_database_list(
        c.main_away ? server.connection_string(db.main_path()) : db.main_path(),
        c.settings_away ? server.connection_string(db.settings_path()) : db.settings_path());

    ExtensionHostProcess host(folder.library());
    // Each connection that failed is reported, and no other.
    const std::string errors = host.errors();
    for (const auto& [name, away] :
         {std::pair{"IBDatabase1", c.main_away}, std::pair{"IBDatabase2", c.settings_away}}) {
      const std::string reported = "database bağlantılarını kontrol ediniz (" + std::string(name);
      EXPECT_EQ(away, errors.find(reported) != std::string::npos) << name << ": " << errors;
    }
    // Meanwhile the database at hand serves; the other fails on the server's word.
    for (const auto& [path, away] :
         {std::pair{"/Masa", c.main_away}, std::pair{"/Ayar", c.settings_away}}) {
      const web_test::HttpReply reply = host.send("GET", path);
      EXPECT_EQ(away ? 500 : 200, reply.status) << path << ": " << reply.body;
      if (away) {
        EXPECT_THAT(reply.body, HasSubstr("Unable to complete network request")) << path;
      }
    }

    server.start();
    const web_test::HttpReply masa = host.send("GET", "/Masa");
    EXPECT_EQ(200, masa.status) << masa.body;
    EXPECT_THAT(masa.body, HasSubstr(R"("MASA_ADI":"Salon 1")"));
    const web_test::HttpReply ayar = host.send("GET", "/Ayar");
    EXPECT_EQ(200, ayar.status) << ayar.body;
    EXPECT_THAT(ayar.body, HasSubstr(R"("MOBIL_H":"1")"));
    // Both prints need both databases: the bill and its lines, and the printers' names.
    const struct {
      std::string_view path;
      std::string_view queue;
      std::string shown;
    } prints[] = {{"/MutfakYazdir", "mutfak", "Adana Kebap"},
                  {"/AdisyonFisi", "adisyon", regional_run().amount("580.00")}};
    for (const auto& p : prints) {
      PrintedJobs queue(std::string(p.queue), cups.printout_folder());
      const web_test::HttpReply reply = host.send("POST", p.path, R"({"ADISYON_ID":"7"})");
      EXPECT_EQ(200, reply.status) << p.path << ": " << reply.body;
      if (reply.status == 200) {
        EXPECT_THAT(queue.wait_for_text_containing("Salon 3"), HasSubstr(p.shown)) << p.path;
      }
    }
  }
}

}  // namespace
