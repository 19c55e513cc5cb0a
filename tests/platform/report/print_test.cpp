// Printing through the real CUPS queue "tavrin-test" (scripts/start-cups) and
// reading the printout back.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/report/report_error.h"
#include "tests/platform/report/bill_fixture.h"
#include "tests/support/printed_jobs.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* kQueue = "tavrin-test";

class PrintTest : public BillFixture {
 protected:
  // The print resources' order of calls.
  int print(const std::string& template_path, const std::string& printer) {
    report_.load_from_file(template_path);
    report_.print_options().printer = printer;
    report_.prepare_report(true, regional_);
    report_.print_options().show_dialog = false;
    return report_.print();
  }
};

TEST_F(PrintTest, PrintoutsComeOutWithTheirTurkishText) {
  const struct {
    std::string template_name;
    std::vector<std::string> shown, left_out;
  } cases[] = {
      {"mutfakfisi.fr3",
       {"MUTFAK FİŞİ", "Salon İç 1", "İskender Döner", "Az pişmiş, soğansız", "Künefe",
        "Şerbeti ayrı"},
       {"Ayran", "Bahçe"}},
      {"adisyonfisi.fr3",
       {"ADİSYON", "Salon İç 1", "Ayran", "185,50₺", "1.234,50₺", "İskonto", "0,00₺", "1.665,50₺"},
       {"Bahçe"}},
  };
  const PrintedJobs jobs(kQueue);
  for (const auto& c : cases) {
    const std::string text = jobs.wait_for_text(print(template_path(c.template_name), kQueue));
    for (const auto& shown : c.shown) EXPECT_THAT(text, HasSubstr(shown)) << c.template_name;
    for (const auto& left_out : c.left_out)
      EXPECT_THAT(text, Not(HasSubstr(left_out))) << c.template_name;
  }
}

TEST_F(PrintTest, FailuresSayWhatWasMissing) {
  const std::string missing = template_path("yok.fr3");
  const struct {
    std::string what, template_path, printer, server, message;
  } cases[] = {
      {"no template", missing, kQueue, "",
       "Report template '" + missing + "' was not found: nothing to print"},
      {"unknown printer", template_path("mutfakfisi.fr3"), "yok-yazici", "",
       "Printer 'yok-yazici' is not installed"},
      {"no printer named", template_path("mutfakfisi.fr3"), "", "", "Printer '' is not installed"},
      {"no print server", template_path("mutfakfisi.fr3"), kQueue, "/nonexistent/cups.sock",
       "Cannot reach the print server (CUPS) at /nonexistent/cups.sock"},
  };
  for (const auto& c : cases) {
    cupsSetServer(c.server.empty() ? nullptr : c.server.c_str());  // nullptr: the usual server
    EXPECT_THAT([&] { print(c.template_path, c.printer); },
                testing::ThrowsMessage<report::ReportError>(testing::StrEq(c.message)))
        << c.what;
    cupsSetServer(nullptr);
  }
}

}  // namespace
