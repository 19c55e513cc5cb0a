#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/rest/service_fixture.h"
#include "tests/support/printed_jobs.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::kDefaultPage;
using rest_test::Reply;
using rest_test::Service;

// Test processes share the print queues: each printout carries a table name
// of this test's own.
std::string unique_table_name() {
  static int count = 0;
  return "Masa " + std::to_string(getpid()) + "-" + std::to_string(++count);
}

// The error page escapes the message's quotes.
std::string on_error_page(std::string_view message) {
  std::string out = "<p>";
  for (char c : message) out += c == '\'' ? std::string("&#39;") : std::string(1, c);
  return out + "</p>";
}

// Bill 7 of this test's table: two live lines, one of them with a kitchen
// note and a 10% discount, a live line no longer open, and a cancelled line.
// Bill 8 of another table has a line of its own. The demo settings print
// receipts on "adisyon" and kitchen tickets on "mutfak".
class YazdirTest : public testing::Test {
 protected:
  YazdirTest() {
    service_.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
        "VALUES (7, CURRENT_TIMESTAMP, 3, 1, '" +
        table_ + "')");
    service_.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
        "VALUES (8, CURRENT_TIMESTAMP, 4, 1, '" +
        other_table_ + "')");
    const std::string_view lines[] = {
        "(1, 7, 8, 2, NULL, 1, 2, 'acılı olsun')",    // Adana Kebap 2 x 290
        "(2, 7, 17, 1, 10, 1, 2, NULL)",              // Ayran 35, less 10%
        "(3, 7, 16, 1, NULL, 1, 1, NULL)",            // Türk Kahvesi 60, not open
        "(4, 7, 12, 1, NULL, 2, 2, 'iptal edildi')",  // Künefe, cancelled
        "(5, 8, 15, 3, NULL, 1, 2, NULL)"};           // Çay on bill 8
    for (std::string_view values : lines)
      service_.execute_main(
          "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR, ISKONTO, "
          "IPTAL_ID, ACIK_KAPALI, MUTFAK_ACIKLAMA) VALUES " +
          std::string(values));
  }
  void use_templates_in(const std::string& folder) { service_.context().template_folder = folder; }

  Reply post(std::string_view path, std::string_view body = R"({"ADISYON_ID":7})") const {
    return service_.send("POST", path, body);
  }
  // How many lines of the bill count as sent to the kitchen.
  std::string sent(int bill) {
    return main_.read("SELECT COUNT(*) FROM T_STOK_HAREKET WHERE ADISYON_ID = " +
                      std::to_string(bill) + " AND YAZDIR_CIKAN = MIKTAR");
  }

  const std::string table_ = unique_table_name();
  const std::string other_table_ = unique_table_name();
  Service service_;
  const std::string original_folder_ = service_.context().template_folder;
  SecondAttachment main_{service_.database().main_path()};
  PrintedJobs mutfak_{"mutfak"};
  PrintedJobs adisyon_{"adisyon"};
};

TEST_F(YazdirTest, KitchenTicketListsLiveLinesThenMarksEveryLineSent) {
  const Reply reply = post("/MutfakYazdir");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ(kDefaultPage, reply.body);
  const std::string ticket = mutfak_.wait_for_text_containing(table_);
  for (std::string_view shown :
       {"MUTFAK FİŞİ", "Adana Kebap", "acılı olsun", "Ayran", "Türk Kahvesi"})
    EXPECT_NE(std::string::npos, ticket.find(shown)) << shown << "\n" << ticket;
  for (std::string_view left_out : {"Künefe", "iptal edildi", "Çay", other_table_.c_str()})
    EXPECT_EQ(std::string::npos, ticket.find(left_out)) << left_out << "\n" << ticket;
  EXPECT_EQ("4", sent(7));  // the cancelled line too
  EXPECT_EQ("0", sent(8));

  // The next ticket carries only what was added since.
  service_.execute_main("INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID) VALUES (6, 7, 14)");
  EXPECT_EQ(200, post("/MutfakYazdir", R"({"ADISYON_ID":"7"})").status);
  const std::string second = mutfak_.wait_for_text_containing(table_);
  EXPECT_NE(std::string::npos, second.find("Sütlaç")) << second;
  EXPECT_EQ(std::string::npos, second.find("Adana Kebap")) << second;
  EXPECT_EQ("5", sent(7));
}

// A quantity is marked sent as the very double it was read as: one that needs 16 or 17
// digits must not come back a bit off, or the line would count as not wholly sent.
TEST_F(YazdirTest, SentQuantityIsTheReadQuantityToTheLastBit) {
  // Each quantity set exactly, as a whole number over a power of two.
  const struct {
    std::string_view sn, miktar;
  } lines[] = {{"1", "8019885645477819e0 / 140737488355328"},    // 56.984714870209665
               {"2", "3514638375101665e0 / 35184372088832"},     // 99.89203065008681
               {"3", "1351079888211149e0 / 4503599627370496"}};  // 0.1 + 0.2
  for (const auto& l : lines)
    service_.execute_main("UPDATE T_STOK_HAREKET SET MIKTAR = " + std::string(l.miktar) +
                          " WHERE SN = " + std::string(l.sn));
  ASSERT_EQ(200, post("/MutfakYazdir").status);
  mutfak_.wait_for_text_containing(table_);
  for (const auto& l : lines) {
    const std::string line = " FROM T_STOK_HAREKET WHERE SN = " + std::string(l.sn);
    EXPECT_EQ("1", main_.read("SELECT COUNT(*)" + line + " AND YAZDIR_CIKAN = MIKTAR")) << l.miktar;
    EXPECT_EQ("0", main_.read("SELECT YAZDIR_KALAN" + line)) << l.miktar;
  }
}

TEST_F(YazdirTest, ReceiptListsLiveLinesWithTheirTotalsAndWritesNothing) {
  const Reply reply = post("/AdisyonFisi", R"({"ADISYON_ID":"7"})");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ(kDefaultPage, reply.body);
  const std::string receipt = adisyon_.wait_for_text_containing(table_);
  for (std::string_view shown : {"Adana Kebap", "580,00₺", "Ayran", "Türk Kahvesi", "675,00₺",
                                 "3,50₺", "671,50₺", "3 kalem, 4 adet"})
    EXPECT_NE(std::string::npos, receipt.find(shown)) << shown << "\n" << receipt;
  for (std::string_view left_out : {"Künefe", "150,00₺", "Çay", other_table_.c_str()})
    EXPECT_EQ(std::string::npos, receipt.find(left_out)) << left_out << "\n" << receipt;
  EXPECT_EQ("0", sent(7));
}

// A bill that is closed is not among the open bills: the printout names no
// table, never that of the bill the cursor stood on, but has the bill's lines.
TEST_F(YazdirTest, BillNotAmongTheOpenBillsPrintsItsLinesWithoutATable) {
  const std::string closed_table = unique_table_name();
  const std::string line = "Paket " + closed_table;
  service_.execute_main(
      "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, ACIK_KAPALI, "
      "MASA_ADI) VALUES (9, CURRENT_TIMESTAMP, 5, 1, 1, '" +
      closed_table + "')");
  service_.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, STOK_ADI) "
      "VALUES (10, 9, 20, '" +
      line + "')");
  const struct {
    std::string_view path;
    PrintedJobs& queue;
  } cases[] = {{"/AdisyonFisi", adisyon_}, {"/MutfakYazdir", mutfak_}};
  for (const auto& c : cases) {
    EXPECT_EQ(200, post(c.path, R"({"ADISYON_ID":9})").status) << c.path;
    const std::string text = c.queue.wait_for_text_containing(line);
    EXPECT_EQ(std::string::npos, text.find(table_)) << c.path << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find(other_table_)) << c.path << "\n" << text;
  }
  EXPECT_EQ("1", sent(9));
  EXPECT_EQ("0", sent(7));
}

// A print that fails answers 500 naming the template or the printer, and
// marks no line sent; once the fault is gone the same request prints.
TEST_F(YazdirTest, FailedPrintMarksNothingAndTheRetryPrints) {
  const std::string folder = service_.database().folder();  // no templates there
  // The kitchen ticket as shipped, in a face the machine does not have.
  const std::string unknown_font = folder + "/yazi-tipi-yok";
  std::filesystem::create_directory(unknown_font);
  {
    std::ifstream shipped(original_folder_ + "/mutfakfisi.fr3");
    std::string xml((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    constexpr std::string_view kShippedFont = "DejaVu Sans Condensed";
    for (std::size_t at; (at = xml.find(kShippedFont)) != std::string::npos;)
      xml.replace(at, kShippedFont.size(), "Tahoma");
    std::ofstream(unknown_font + "/mutfakfisi.fr3") << xml;
  }
  const auto printer = [this](std::string_view column, std::string_view name) {
    service_.execute_settings("UPDATE T_AYAR SET " + std::string(column) + " = '" +
                              std::string(name) + "'");
    service_.get("/Ayar");  // the settings row is read again
  };
  const struct {
    std::string_view path;
    std::function<void()> fault, mend;
    std::string message;
    PrintedJobs& queue;
    std::string sent_after;
  } cases[] = {
      {"/MutfakYazdir", [&] { use_templates_in(folder); },
       [&] { use_templates_in(original_folder_); },
       "Report template '" + folder + "/mutfakfisi.fr3' was not found: nothing to print", mutfak_,
       "4"},
      {"/AdisyonFisi", [&] { use_templates_in(folder); },
       [&] { use_templates_in(original_folder_); },
       "Report template '" + folder + "/adisyonfisi.fr3' was not found: nothing to print", adisyon_,
       "0"},
      {"/MutfakYazdir", [&] { use_templates_in(unknown_font); },
       [&] { use_templates_in(original_folder_); },
       "Report template '" + unknown_font +
           "/mutfakfisi.fr3' names the font 'Tahoma', which is not installed",
       mutfak_, "4"},
      {"/MutfakYazdir", [&] { printer("YAZICI_2", "yok-boyle-yazici"); },
       [&] { printer("YAZICI_2", "mutfak"); }, "Printer 'yok-boyle-yazici' is not installed",
       mutfak_, "4"},
      {"/AdisyonFisi", [&] { printer("YAZICI_1", ""); }, [&] { printer("YAZICI_1", "adisyon"); },
       "Printer '' is not installed", adisyon_, "0"}};
  for (const auto& c : cases) {
    service_.execute_main("UPDATE T_STOK_HAREKET SET YAZDIR_CIKAN = 0");
    c.fault();
    const Reply failed = post(c.path);
    EXPECT_EQ(500, failed.status) << c.message;
    EXPECT_NE(std::string::npos, failed.body.find(on_error_page(c.message))) << failed.body;
    EXPECT_EQ("0", sent(7)) << c.message;
    c.mend();
    EXPECT_EQ(200, post(c.path).status) << c.message;
    EXPECT_NE(std::string::npos, c.queue.wait_for_text_containing(table_).find("Ayran"))
        << c.message;
    EXPECT_EQ(c.sent_after, sent(7)) << c.message;
  }
}

// Printouts come off a roll: a page as long as what it holds, however much that is.
TEST_F(YazdirTest, PrintoutsAreAsLongAsTheirContent) {
  // Bill 9: 200 lines of one Çay each.
  const std::string long_table = unique_table_name();
  service_.execute_main(
      "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
      "VALUES (9, CURRENT_TIMESTAMP, 5, 1, '" +
      long_table + "')");
  service_.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, STOK_ADI) "
      "SELECT FIRST 200 1000 + ROW_NUMBER() OVER (), 9, 15, "
      "'Çay ' || ROW_NUMBER() OVER () FROM RDB$TYPES");
  const struct {
    std::string_view path, body;
    PrintedJobs& queue;
    std::string table;
    double height;  // margins and bands, in millimetres
    std::vector<std::string> shown;
  } cases[] = {
      // 3 lines still to send.
      {"/MutfakYazdir",
       R"({"ADISYON_ID":7})",
       mutfak_,
       table_,
       5 + 12 + 3 * 8 + 5,
       {"Adana Kebap", "Ayran", "Türk Kahvesi"}},
      {"/AdisyonFisi",
       R"({"ADISYON_ID":9})",
       adisyon_,
       long_table,
       5 + 16 + 200 * 8.5 + 19 + 5,
       {"Çay 1\n", "Çay 100", "Çay 200", "3.000,00₺", "200 kalem, 200 adet"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(200, post(c.path, c.body).status) << c.path;
    const std::string text = c.queue.wait_for_text_containing(c.table);
    for (const std::string& shown : c.shown)
      EXPECT_NE(std::string::npos, text.find(shown)) << c.path << " lacks " << shown;
    const auto pages = PrintedJobs::page_sizes(c.queue.last_found());
    ASSERT_EQ(1u, pages.size()) << c.path;
    EXPECT_NEAR(58, pages[0].width, 0.1) << c.path;
    EXPECT_NEAR(c.height, pages[0].height, 1) << c.path;
  }
}

// The settings row is read when the settings table opens, not at every print.
TEST_F(YazdirTest, PrinterNameChangedInTheDatabaseCountsOnceTheSettingsAreReadAgain) {
  PrintedJobs test_queue("tavrin-test");
  EXPECT_EQ(200, post("/AdisyonFisi").status);
  adisyon_.wait_for_text_containing(table_);
  service_.execute_settings("UPDATE T_AYAR SET YAZICI_1 = 'tavrin-test'");
  EXPECT_EQ(200, post("/AdisyonFisi").status);
  adisyon_.wait_for_text_containing(table_);
  service_.get("/Ayar");
  EXPECT_EQ(200, post("/AdisyonFisi").status);
  test_queue.wait_for_text_containing(table_);
}

}  // namespace
