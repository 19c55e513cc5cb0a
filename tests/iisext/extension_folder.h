#pragma once

#include <string>

#include "tests/support/test_database.h"

// The extension library copied into a folder of fresh demo databases, with a
// database.txt naming them beside it, as an installation would lay it out.
class ExtensionFolder {
 public:
  explicit ExtensionFolder(bool with_database_list = true);

  const std::string& library() const { return library_; }
  const TestDatabase& database() const { return database_; }

 private:
  TestDatabase database_{TestDatabase::Contents::demo};
  std::string library_;
};
