#include "tests/support/isql.h"

#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

std::vector<IsqlRow> isql_select(const std::string& database, std::string_view select) {
  const ProcessResult isql =
      // Under Turkish case rules isql knows no "-bail" (db/create-databases says more).
      run_process({"env", "LC_ALL=C.UTF-8", "isql-fb", "-bail", "-q", "-user", "SYSDBA",
                   "-password", "pinecrest", database},
                  "SET LIST ON;\n" + std::string(select) + ";\n");
  if (isql.exit_code != 0) throw std::runtime_error("isql-fb failed: " + isql.output);
  // List form: "NAME   value" lines, rows apart by blank lines.
  std::vector<IsqlRow> rows;
  bool in_row = false;
  std::istringstream lines(isql.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      in_row = false;
      continue;
    }
    if (!in_row) rows.emplace_back();
    in_row = true;
    const std::size_t name_end = line.find(' ');
    const std::size_t value_start = line.find_first_not_of(' ', name_end);
    rows.back()[line.substr(0, name_end)] =
        value_start == std::string::npos ? std::string() : line.substr(value_start);
  }
  return rows;
}
