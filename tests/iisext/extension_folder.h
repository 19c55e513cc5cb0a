#pragma once

#include <string>

#include "tests/support/test_database.h"

// The extension library and the report templates copied into a folder of
// fresh demo databases, with a database.txt naming them beside it, as an
// installation would lay it out.
class ExtensionFolder {
 public:
  ExtensionFolder();

  // Replaces database.txt: line 1 the main database, line 2 the settings database.
  void write_database_list(const std::string& main, const std::string& settings) const;

  const std::string& library() const { return library_; }
  const TestDatabase& database() const { return database_; }

 private:
  TestDatabase database_{TestDatabase::Contents::demo};
  std::string library_;
};
