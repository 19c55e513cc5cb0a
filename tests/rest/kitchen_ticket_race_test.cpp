#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "tests/rest/service_fixture.h"
#include "tests/support/firebird_server.h"
#include "tests/support/printed_jobs.h"
#include "tests/support/private_cups.h"
#include "tests/support/second_attachment.h"

namespace {

using rest_test::Reply;
using rest_test::Service;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view kTable = "Masa Yarış";

// The printout's line that names `item`, blanks at its end cut; "" when none.
std::string line_of(const std::string& printout, std::string_view item) {
  std::istringstream lines(printout);
  for (std::string line; std::getline(lines, line);)
    if (line.find(item) != std::string::npos) return line.substr(0, line.find_last_not_of(' ') + 1);
  return "";
}

// The till works on a bill while its kitchen ticket is on its way to a CUPS of
// the test's own, which the test holds frozen. Bill 7 has two lines for the
// kitchen, one of half a portion (a decimal comma in Turkish settings); the demo settings print
// kitchen tickets on "mutfak". The service reaches its databases embedded, or through a Firebird
// server of the test's own as in the restaurant, where the till is another program on that server.
class KitchenTicketRaceTest : public testing::TestWithParam<bool> {
 protected:
  KitchenTicketRaceTest()
      : server_(GetParam() ? std::make_unique<FirebirdServer>() : nullptr),
        service_(TestDatabase::Contents::demo, locale::RegionalSettings::turkish(), server_.get()),
        till_(service_.main_name()) {
    till_.execute(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
        "VALUES (7, CURRENT_TIMESTAMP, 3, 1, '" +
        std::string(kTable) + "')");
    till_.execute(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR) "
        "VALUES (1, 7, 8, 2)");  // Adana Kebap
    till_.execute(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR) "
        "VALUES (2, 7, 17, 0.5)");  // Ayran
  }

  Reply post_ticket() const {
    return service_.send("POST", "/MutfakYazdir", R"({"ADISYON_ID":7})");
  }
  std::string pending(int sn) {
    return till_.read("SELECT YAZDIR_KALAN FROM T_STOK_HAREKET WHERE SN = " + std::to_string(sn));
  }

  PrivateCups cups_{{"mutfak"}};  // first: the service's threads find CUPS_SERVER set
  std::unique_ptr<FirebirdServer> server_;
  Service service_;
  SecondAttachment till_;
  PrintedJobs mutfak_{"mutfak", cups_.printout_folder()};
};

TEST_P(KitchenTicketRaceTest, WhatTheTillAddsWhileTheTicketPrintsGoesOnTheNextTicket) {
  cups_.pause();
  std::optional<Reply> first;
  std::thread ticket([&] { first = post_ticket(); });
  // The service read the bill's lines and waits on the print server.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!cups_.client_waiting() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool held = cups_.client_waiting();
  till_.execute("UPDATE T_STOK_HAREKET SET MIKTAR = 5 WHERE SN = 1");
  till_.execute(
      "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID) VALUES (3, 7, 14)");  // Sütlaç
  cups_.resume();
  ticket.join();
  ASSERT_TRUE(held) << "the ticket never reached the print server";
  ASSERT_EQ(200, first->status) << first->body;

  const std::string printed = mutfak_.wait_for_text_containing(kTable);
  EXPECT_THAT(line_of(printed, "Adana Kebap"), EndsWith(" 2")) << printed;
  EXPECT_THAT(line_of(printed, "Ayran"), EndsWith(" 0,5")) << printed;
  EXPECT_THAT(printed, Not(HasSubstr("Sütlaç")));
  EXPECT_EQ("3", pending(1));  // raised from 2 to 5 meanwhile
  EXPECT_EQ("0", pending(2));
  EXPECT_EQ("1", pending(3));  // added meanwhile

  const Reply second = post_ticket();
  ASSERT_EQ(200, second.status) << second.body;
  const std::string next = mutfak_.wait_for_text_containing(kTable);
  EXPECT_THAT(line_of(next, "Adana Kebap"), EndsWith(" 3")) << next;
  EXPECT_THAT(line_of(next, "Sütlaç"), EndsWith(" 1")) << next;
  EXPECT_THAT(next, Not(HasSubstr("Ayran")));
  for (int sn : {1, 2, 3}) EXPECT_EQ("0", pending(sn)) << "SN " << sn;
}

INSTANTIATE_TEST_SUITE_P(Databases, KitchenTicketRaceTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "ThroughAServer" : "Embedded";
                         });

}  // namespace
