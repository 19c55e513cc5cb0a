#include "tests/platform/db/scratch_database.h"

#include <filesystem>

#include "tests/support/isql.h"
#include "tests/support/temporary_folder.h"

ScratchDatabase::ScratchDatabase(std::string_view schema)
    : folder_(make_temporary_folder("tavrin-db")), path_(folder_ + "/test.fdb") {
  try {
    run_isql({"-bail", "-q"}, "SET BAIL ON;\nCREATE DATABASE '" + path_ +
                                  "' USER 'SYSDBA' PASSWORD 'pinecrest';\n" + std::string(schema) +
                                  "\nCOMMIT;\n");
  } catch (...) {
    std::filesystem::remove_all(folder_);
    throw;
  }
}

ScratchDatabase::~ScratchDatabase() { std::filesystem::remove_all(folder_); }
