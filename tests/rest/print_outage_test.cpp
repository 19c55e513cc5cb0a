#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"
#include "tests/support/printed_jobs.h"
#include "tests/support/private_cups.h"
#include "tests/support/process.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::kDefaultPage;
using rest_test::Reply;
using rest_test::Service;
using testing::HasSubstr;

constexpr std::string_view kTable = "Masa Kesinti";

// The service printing on a CUPS of the test's own, which the test stops and
// starts while the service runs on. Bill 7 has two lines for the kitchen; the
// demo settings print kitchen tickets on "mutfak".
class PrintOutageTest : public testing::Test {
 protected:
  PrintOutageTest() {
    service_.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
        "VALUES (7, CURRENT_TIMESTAMP, 3, 1, '" +
        std::string(kTable) + "')");
    service_.execute_main(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR, "
        "MUTFAK_ACIKLAMA) VALUES (1, 7, 8, 2, 'acılı olsun')");  // Adana Kebap
    service_.execute_main(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID) VALUES (2, 7, 17)");  // Ayran
  }

  Reply post_ticket() const {
    return service_.send("POST", "/MutfakYazdir", R"({"ADISYON_ID":7})");
  }
  // How many lines of the bill count as sent to the kitchen.
  std::string sent() {
    return main_.read(
        "SELECT COUNT(*) FROM T_STOK_HAREKET WHERE ADISYON_ID = 7 AND YAZDIR_CIKAN = MIKTAR");
  }

  PrivateCups cups_{{"mutfak"}};  // first: the service's threads find CUPS_SERVER set
  Service service_;
  SecondAttachment main_{service_.database().main_path()};
  PrintedJobs mutfak_{"mutfak", cups_.printout_folder()};
};

TEST_F(PrintOutageTest, TicketFailsWhileCupsIsAwayMarksNothingAndTheRetryPrintsIt) {
  cups_.stop();
  const Reply failed = post_ticket();
  EXPECT_EQ(500, failed.status);
  EXPECT_THAT(failed.body,
              HasSubstr("<p>Cannot reach the print server (CUPS) at " + cups_.socket() + "</p>"));
  EXPECT_EQ("0", sent());

  cups_.start();
  const Reply retried = post_ticket();
  EXPECT_EQ(200, retried.status) << retried.body;
  EXPECT_EQ(kDefaultPage, retried.body);
  const std::string ticket = mutfak_.wait_for_text_containing(kTable);
  for (std::string_view shown : {"MUTFAK FİŞİ", "Adana Kebap", "acılı olsun", "Ayran"})
    EXPECT_THAT(ticket, HasSubstr(shown)) << shown;
  EXPECT_EQ("2", sent());
}

// An administrator's command on the test's CUPS, as printing.md gives it.
void administer(const std::string& command, const PrivateCups& cups) {
  const ProcessResult result = run_process({command, "-h", cups.socket(), "mutfak"});
  ASSERT_EQ(0, result.exit_code) << command << ": " << result.output;
}

// A stopped queue takes the ticket and keeps it until it is started again: the
// order is in CUPS's hands and the lines count as sent.
TEST_F(PrintOutageTest, StoppedQueueKeepsTheTicketUntilItIsStartedAgain) {
  administer("cupsdisable", cups_);
  const Reply reply = post_ticket();
  EXPECT_EQ(200, reply.status) << reply.body;
  EXPECT_EQ("2", sent());
  EXPECT_THAT(run_process({"lpstat", "-h", cups_.socket(), "-o", "mutfak"}).output,
              HasSubstr("mutfak-"));
  administer("cupsenable", cups_);
  EXPECT_THAT(mutfak_.wait_for_text_containing(kTable), HasSubstr("Adana Kebap"));
}

// A queue that refuses jobs fails the ticket, so the waiter knows; nothing is marked.
TEST_F(PrintOutageTest, QueueRefusingJobsFailsTheTicketAndMarksNothing) {
  administer("cupsreject", cups_);
  const Reply failed = post_ticket();
  EXPECT_EQ(500, failed.status);
  EXPECT_THAT(failed.body, HasSubstr("<p>Printing on &#39;mutfak&#39; failed: "));
  EXPECT_EQ("0", sent());
  administer("cupsaccept", cups_);
  EXPECT_EQ(200, post_ticket().status);
  EXPECT_EQ("2", sent());
}

}  // namespace
