#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/json/parser.h"

namespace {

namespace fs = std::filesystem;

// Inputs the suite rejects that a request body may carry: raw control
// characters inside a string are taken as they are.
const std::set<std::string> kAcceptedOnPurpose = {
    "n_string_unescaped_ctrl_char.json",
    "n_string_unescaped_newline.json",
    "n_string_unescaped_tab.json",
};

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JsonTestSuite, AcceptsYesRejectsNoSurvivesTheRest) {
  const fs::path dir = JSON_SUITE_DIR;
  if (dir.empty() || !fs::is_directory(dir)) {
    GTEST_SKIP() << "JSON test suite folder not found (expected ../shared/testdata/"
                    "jsontestsuite/test_parsing beside the repository)";
  }
  EXPECT_FALSE(fs::is_empty(dir)) << dir;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool accepted = json::parse(read_bytes(entry.path())).has_value();
    if (name.starts_with("y_")) {
      EXPECT_TRUE(accepted) << name;
    } else if (name.starts_with("n_")) {
      EXPECT_EQ(kAcceptedOnPurpose.contains(name), accepted) << name;
    }
  }
}

}  // namespace
