#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "startup/database_list.h"
#include "tests/support/temporary_folder.h"

namespace {

using Lines = std::vector<std::string>;

class DatabaseListTest : public testing::Test {
 protected:
  ~DatabaseListTest() override { std::filesystem::remove_all(folder_); }
  std::string path() const { return database_list_beside(folder_ + "/s_TavrinREST"); }
  Lines read(const std::string& bytes,
             const locale::RegionalSettings& regional = locale::RegionalSettings()) const {
    std::ofstream(path(), std::ios::binary) << bytes;
    return read_database_list(path(), regional);
  }

  const std::string folder_ = make_temporary_folder("database-list");
};

TEST_F(DatabaseListTest, LinesEndAtCrLfCrOrLfAndAreTakenAsWritten) {
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a.fdb\r\nb.fdb\r\n", {"a.fdb", "b.fdb"}},
      {"a.fdb\nb.fdb\n", {"a.fdb", "b.fdb"}},
      {"a.fdb\rb.fdb\r", {"a.fdb", "b.fdb"}},
      {"a.fdb\r\nb.fdb", {"a.fdb", "b.fdb"}},          // the last line needs no break
      {"a.fdb\n\r\nb.fdb\n", {"a.fdb", "", "b.fdb"}},  // an empty line stays a line
      {"\r\n", {""}},
      {"", {}},
      {" a.fdb \t\nb\n", {" a.fdb \t", "b"}},  // no trimming
      {"a\nb\nthird\n", {"a", "b", "third"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.lines, read(c.bytes)) << "bytes: " << testing::PrintToString(c.bytes);
}

TEST_F(DatabaseListTest, ASignatureChoosesTheEncodingAndIsNoText) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
  } cases[] = {
      {"\xEF\xBB\xBF/ş/a.fdb\r\nb\r\n"s},
      {"\xFF\xFE/\0_\x01/\0a\0.\0f\0d\0b\0\r\0\n\0b\0"s},
      {"\xFE\xFF\0/\x01_\0/\0a\0.\0f\0d\0b\0\r\0\n\0b"s},
  };
  for (const auto& c : cases)
    EXPECT_EQ((Lines{"/ş/a.fdb", "b"}), read(c.bytes)) << testing::PrintToString(c.bytes);
}

TEST_F(DatabaseListTest, WithoutASignatureTheBytesAreInTheMachinesCodeSet) {
  locale::RegionalSettings turkish_windows = locale::RegionalSettings::turkish();
  turkish_windows.code_set = "CP1254";
  EXPECT_EQ((Lines{"/\xC5\x9F/a.fdb"}), read("/\xFE/a.fdb", turkish_windows));  // ş in CP1254
}

TEST_F(DatabaseListTest, AMissingFileThrows) {
  EXPECT_THAT([&] { read_database_list(path(), locale::RegionalSettings()); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq(
                  "Cannot open file \"" + path() + "\". No such file or directory")));
}

}  // namespace
