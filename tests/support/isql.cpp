#include "tests/support/isql.h"

#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

std::string run_isql(const std::vector<std::string>& args, std::string_view script) {
  // Under Turkish case rules isql knows no "-bail" (db/create-databases says more).
  std::vector<std::string> argv = {"env", "LC_ALL=C.UTF-8", "isql-fb"};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProcessResult isql = run_process(argv, script);
  if (isql.exit_code != 0) throw std::runtime_error("isql-fb failed: " + isql.output);
  return isql.output;
}

std::vector<IsqlRow> isql_select(const std::string& database, std::string_view select) {
  const std::string output =
      run_isql({"-bail", "-q", "-user", "SYSDBA", "-password", "pinecrest", database},
               "SET LIST ON;\n" + std::string(select) + ";\n");
  // List form: "NAME   value" lines, rows apart by blank lines.
  std::vector<IsqlRow> rows;
  bool in_row = false;
  std::istringstream lines(output);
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
