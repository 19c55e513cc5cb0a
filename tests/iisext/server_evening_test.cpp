#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/locale/date_time.h"
#include "tests/iisext/extension_folder.h"
#include "tests/iisext/extension_host_process.h"
#include "tests/rest/writer_checks.h"
#include "tests/support/firebird_server.h"
#include "tests/support/printed_jobs.h"
#include "tests/support/private_cups.h"
#include "tests/support/regional_run.h"

namespace {

using locale::DateTime;
using testing::HasSubstr;

// Status 200 with no body: the extension writes none for an answer without content.
void expect_served(const web_test::HttpReply& reply, std::string_view step) {
  EXPECT_EQ(200, reply.status) << step << ": " << reply.body;
  EXPECT_EQ("", reply.body) << step;
}

// The restaurant's installation: extension-host reaches both databases through
// a Firebird server, which the till uses at the same time. A waiter's evening on
// table 3 while the till renames it, opens a bill of its own, adds a line to it
// and holds a line of the waiter's for a moment; every amount and date in the
// regional settings the host runs under.
TEST(ServerEvening, AWaitersEveningBesideTheTill) {
  const RegionalRun& run = regional_run();
  PrivateCups cups({"mutfak", "adisyon"});  // first: the host finds CUPS_SERVER set
  ExtensionFolder folder;
  const TestDatabase& files = folder.database();
  FirebirdServer server;
  FirebirdServer::serve(files.folder());
  const std::string main = server.connection_string(files.main_path());
  folder.write_database_list(main, server.connection_string(files.settings_path()));
  ExtensionHostProcess host(folder.library());
  EXPECT_EQ("", host.errors());
  rest_test::StoredRows till(main);  // another program on the same server

  const std::string table = "Pencere 3";
  till.other().execute("UPDATE T_MASA SET MASA_ADI = '" + table + "' WHERE MASA_ID = 3");
  EXPECT_THAT(host.send("GET", "/Masa").body,
              HasSubstr(R"({"MASA_ID":"3","MASA_ADI":")" + table +
                        R"(","ACIK_KAPALI":"1","TUTAR":")" + run.json_amount("0.00") + R"("})"));

  // The till's bill takes the first number of the generator both share.
  till.other().execute(
      "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, GARSON) "
      "VALUES (GEN_ID(T_ADISYON_ADISYON_ID_GEN, 1), CURRENT_TIMESTAMP, 5, 1, 'Kasa')");
  const DateTime before = DateTime::now();
  expect_served(host.send("POST", "/Adisyon", R"({"GARSON":"Ayşe","MASA_ID":"3"})"), "open");
  const DateTime after = DateTime::now();
  EXPECT_EQ("1",
            till.value("SELECT COUNT(*) FROM T_ADISYON WHERE ADISYON_ID = 2 AND GARSON = 'Ayşe' "
                       "AND MASA_ID = 3 AND MASA_ADI = '" +
                       table + "'"));
  // Its time went out as regional text and came back whole.
  EXPECT_TRUE(till.stamped_between("T_ADISYON WHERE ADISYON_ID = 2 AND TARIH",
                                   rest_test::whole_seconds(before), after));
  EXPECT_EQ("2", till.table(3, "ACIK_KAPALI"));
  const std::string bills = host.send("GET", "/Adisyon").body;
  for (std::string_view bill :
       {R"("ADISYON_ID":"1","MASA_ID":"5"})", R"("ADISYON_ID":"2","MASA_ID":"3"})"})
    EXPECT_THAT(bills, HasSubstr(bill));

  // Lines numbered by the generator the till draws on too.
  const auto add = [&](std::string_view stok, std::string_view sn) {
    const web_test::HttpReply reply =
        host.send("POST", "/AdisyonHareket",
                  R"({"STOK_ID":")" + std::string(stok) + R"(","ADISYON_ID":"2","GARSON":"Ayşe"})");
    EXPECT_EQ(200, reply.status) << stok << ": " << reply.body;
    EXPECT_EQ("application/text ; charset = UTF8", reply.header("Content-Type"));
    EXPECT_EQ(sn, reply.body) << stok;
  };
  add("4", "1");  // İskender 320
  till.other().execute(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID) "
      "VALUES (GEN_ID(T_STOK_HAREKET_SN_GEN, 1), 1, 16)");  // Türk Kahvesi
  add("12", "3");                                           // Künefe 150
  add("15", "4");                                           // Çay 15

  // İskender up four times and down once; the till holds the line during one step.
  expect_served(host.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})"), "up");
  till.other().hold("UPDATE T_STOK_HAREKET SET MUTFAK_ACIKLAMA = 'kasada' WHERE SN = 1");
  const web_test::HttpReply held = host.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})");
  EXPECT_EQ(500, held.status);
  EXPECT_THAT(held.body, HasSubstr("update conflicts with concurrent update"));
  till.other().release();
  EXPECT_EQ("2", till.line(1, "MIKTAR"));
  for (int step = 0; step < 3; ++step)
    expect_served(host.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})"), "up after the hold");
  expect_served(host.send("PUT", "/Miktar", R"({"SN":"1","ID":"2","GARSON":"Ahmet"})"), "down");
  EXPECT_EQ("4|Ahmet|", till.line_row(1, {"MIKTAR", "E_KULLANICI", "MUTFAK_ACIKLAMA"}));

  // Two and a half künefe, in the regional notation only.
  const std::string half = run.number("2.5");
  const std::string other_half = half == "2,5" ? "2.5" : "2,5";
  const auto change = [&](const std::string& miktar) {
    return host.send(
        "PUT", "/AdisyonHareket",
        R"({"SN":"3","IPTAL_ID":"1","MIKTAR":")" + miktar + R"(","MUTFAK_ACIKLAMA":"az şekerli"})");
  };
  expect_served(change(half), "change");
  const web_test::HttpReply refused = change(other_half);
  EXPECT_EQ(500, refused.status);
  EXPECT_THAT(refused.body,
              HasSubstr("&#39;" + other_half + "&#39; is not a valid floating point value"));
  EXPECT_EQ("25|az şekerli", till.line_row(3, {"CAST(MIKTAR * 10 AS INTEGER)", "MUTFAK_ACIKLAMA"}));

  // 4 x 320 + 2.5 x 150 + 15.
  expect_served(host.send("PUT", "/Adisyon", R"({"ADISYON_ID":"2","MASA_ID":"3"})"), "total");
  EXPECT_EQ("1670", till.table(3, "TUTAR"));

  PrintedJobs mutfak("mutfak", cups.printout_folder());
  expect_served(host.send("POST", "/MutfakYazdir", R"({"ADISYON_ID":"2"})"), "ticket");
  const std::string ticket = mutfak.wait_for_text_containing(table);
  for (std::string_view shown : {"MUTFAK FİŞİ", "İskender", "Künefe", "az şekerli", "Çay"})
    EXPECT_THAT(ticket, HasSubstr(shown));
  EXPECT_THAT(ticket, testing::Not(HasSubstr("Türk Kahvesi")));
  EXPECT_EQ("3", till.value("SELECT COUNT(*) FROM T_STOK_HAREKET WHERE ADISYON_ID = 2 "
                            "AND YAZDIR_CIKAN = MIKTAR"));
  EXPECT_EQ("0", till.line(2, "YAZDIR_CIKAN"));  // the till's own line

  PrintedJobs adisyon("adisyon", cups.printout_folder());
  expect_served(host.send("POST", "/AdisyonFisi", R"({"ADISYON_ID":"2"})"), "receipt");
  const std::string receipt = adisyon.wait_for_text_containing(table);
  for (const std::string& shown :
       {run.today(), run.amount("1,280.00"), half + " x", run.amount("375.00"),
        run.amount("1,670.00"), "3 kalem, " + run.number("7.5") + " adet"})
    EXPECT_THAT(receipt, HasSubstr(shown)) << run.lc_all << "\n" << receipt;

  EXPECT_THAT(host.send("GET", "/Masa").body, HasSubstr(R"({"MASA_ID":"3","MASA_ADI":")" + table +
                                                        R"(","ACIK_KAPALI":"2","TUTAR":")" +
                                                        run.json_amount("1,670.00") + R"("})"));
  const std::string lines = host.send("GET", "/AdisyonHareket").body;
  for (const std::string& line :
       {std::string(R"({"SN":"2","ADISYON_ID":"1","MIKTAR":"1","STOK_ID":"16")"),
        R"({"SN":"3","ADISYON_ID":"2","MIKTAR":")" + half +
            R"(","STOK_ID":"12","STOK_KODU":"TTL01","STOK_ADI":"K\u00FCnefe","SATIS_FIYATI":")" +
            run.json_amount("150.00") +
            R"(","MUTFAK_ACIKLAMA":"az \u015Fekerli","IPTAL_ID":"1","GARSON":"Ay\u015Fe"})"})
    EXPECT_THAT(lines, HasSubstr(line));
}

}  // namespace
