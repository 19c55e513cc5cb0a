// extension-host --check on an installation laid out as the extension's
// folder: each fault it should name, and a clean bill when there is none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/iisext/extension_folder.h"
#include "tests/support/private_cups.h"
#include "tests/support/process.h"

namespace {

using testing::HasSubstr;
using testing::Not;

std::string read_file(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

int failed_lines(const std::string& output) {
  int failed = 0;
  for (std::size_t at = 0; (at = output.find("FAILED ", at)) != std::string::npos; ++at) ++failed;
  return failed;
}

std::string folder_of(const ExtensionFolder& folder) {
  return std::filesystem::path(folder.library()).parent_path().string();
}

ProcessResult check(const ExtensionFolder& folder) {
  return run_process({TAVRIN_EXTENSION_HOST, "--check", folder.library()});
}

// The demo's printers, adisyon and mutfak, on a CUPS of the test's own.
class StartupCheckTest : public testing::Test {
 protected:
  PrivateCups cups_{{"mutfak", "adisyon"}};  // first: the check finds CUPS_SERVER set
};

TEST_F(StartupCheckTest, AllGoodExitsZeroWithALinePerItem) {
  const ExtensionFolder installed;
  const ProcessResult result = check(installed);
  EXPECT_EQ(0, result.exit_code) << result.output;
  const std::string folder = folder_of(installed);
  for (const std::string& line :
       {"ok      library " + installed.library() + "\n",
        "ok      database list " + folder + "/database.txt: 2 lines\n",
        "ok      main database \"" + installed.database().main_path() + "\": connected\n",
        "ok      settings database \"" + installed.database().settings_path() + "\": connected\n",
        std::string("ok      printer YAZICI_1 (bill receipts) \"adisyon\": takes jobs\n"),
        std::string("ok      printer YAZICI_2 (kitchen tickets) \"mutfak\": takes jobs\n"),
        "ok      template " + folder + "/mutfakfisi.fr3\n",
        "ok      template " + folder + "/adisyonfisi.fr3\n",
        std::string("ok      regional settings: LC_ALL=")})
    EXPECT_THAT(result.output, HasSubstr(line));
  EXPECT_THAT(result.output, Not(HasSubstr("FAILED")));
  EXPECT_THAT(result.output, Not(HasSubstr("warning")));
}

// Each fault, on an installation of its own, fails the check and is named on
// its item's line.
TEST_F(StartupCheckTest, EachFaultIsNamedAndFailsTheCheck) {
  const struct {
    const char* fault;
    std::function<void(const ExtensionFolder&)> make;
    std::function<std::string(const std::string& folder)> line;
  } cases[] = {
      {"a printer no CUPS queue has",
       [](const ExtensionFolder& f) {
         f.database().execute_settings("UPDATE T_AYAR SET YAZICI_2 = 'yok'");
       },
       [](const std::string&) {
         return "FAILED  printer YAZICI_2 (kitchen tickets) \"yok\": Printer 'yok' is not "
                "installed\n";
       }},
      {"a queue refusing jobs",
       [this](const ExtensionFolder&) {
         ASSERT_EQ(0, run_process({"cupsreject", "-h", cups_.socket(), "adisyon"}).exit_code);
       },
       [](const std::string&) {
         return "FAILED  printer YAZICI_1 (bill receipts) \"adisyon\": Printer 'adisyon' does not "
                "accept jobs";
       }},
      {"a wrong database path",
       [](const ExtensionFolder& f) {
         f.write_database_list(folder_of(f) + "/yok.fdb", f.database().settings_path());
       },
       [](const std::string& folder) {
         return "FAILED  main database \"" + folder + "/yok.fdb\": ";
       }},
      {"a template naming a missing font",
       [](const ExtensionFolder& f) {
         const std::string path = folder_of(f) + "/mutfakfisi.fr3";
         std::string text = read_file(path);
         for (std::size_t at; (at = text.find("DejaVu Sans Condensed")) != std::string::npos;)
           text.replace(at, 21, "Yok Sans");
         std::ofstream(path) << text;
       },
       [](const std::string& folder) {
         return "FAILED  template " + folder + "/mutfakfisi.fr3: Report template '" + folder +
                "/mutfakfisi.fr3' names the font 'Yok Sans', which is not installed\n";
       }},
  };
  for (const auto& c : cases) {
    const ExtensionFolder installed;
    c.make(installed);
    const ProcessResult result = check(installed);
    EXPECT_EQ(1, result.exit_code) << c.fault << ":\n" << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.line(folder_of(installed)))) << c.fault;
    // One fault, one failed line: the rest of the installation still checks out.
    EXPECT_EQ(1, failed_lines(result.output)) << c.fault << ":\n" << result.output;
    run_process({"cupsaccept", "-h", cups_.socket(), "adisyon"});
  }
}

// A locale the machine lacks is said, not silently replaced by the C locale's settings.
TEST_F(StartupCheckTest, ALocaleTheMachineLacksIsWarnedOf) {
  const ExtensionFolder installed;
  const ProcessResult result = run_process(
      {"env", "LC_ALL=xx_YY.UTF-8", TAVRIN_EXTENSION_HOST, "--check", installed.library()});
  EXPECT_THAT(result.output,
              HasSubstr("warning regional settings: LC_ALL=xx_YY.UTF-8 names a locale this machine "
                        "does not have"));
}

}  // namespace
