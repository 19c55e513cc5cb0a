#include "tests/platform/db/scratch_database.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDatabase::ScratchDatabase(std::string_view schema) {
  char pattern[] = "/tmp/tavrin-db-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  path_ = folder_ + "/test.fdb";
  const std::string script = folder_ + "/schema.sql";
  std::ofstream(script) << "SET BAIL ON;\nCREATE DATABASE '" << path_
                        << "' USER 'SYSDBA' PASSWORD 'pinecrest';\n"
                        << schema << "\nCOMMIT;\n";
  // Under Turkish case rules isql knows no "-i" (db/create-databases says more).
  const std::string command = "LC_ALL=C.UTF-8 isql-fb -q -i '" + script + "' 2>&1";
  std::string output;
  FILE* isql = popen(command.c_str(), "r");
  char buffer[512];
  while (isql != nullptr && fgets(buffer, sizeof buffer, isql) != nullptr) output += buffer;
  if (isql == nullptr || pclose(isql) != 0) {
    std::filesystem::remove_all(folder_);
    throw std::runtime_error("isql-fb failed: " + output);
  }
}

ScratchDatabase::~ScratchDatabase() { std::filesystem::remove_all(folder_); }
