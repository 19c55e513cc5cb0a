#include "datamodule/statement_text.h"

#include <string>

namespace {

constexpr std::size_t kLineWidth = 80;

std::string text(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

// "  (A, B," then "   C, D)": the list wrapped at kLineWidth, each name with `prefix`.
void add_list(std::vector<std::string>& lines, std::span<const std::string_view> columns,
              std::string_view prefix) {
  std::string line = "  (";
  bool first_on_line = true;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string item = text({prefix, columns[i], i + 1 < columns.size() ? "," : ")"});
    if (!first_on_line && line.size() + 1 + item.size() > kLineWidth) {
      lines.push_back(line);
      line = "   ";
      first_on_line = true;
    }
    line += first_on_line ? item : " " + item;
    first_on_line = false;
  }
  lines.push_back(line);
}

// One line per column, two blanks in, a comma after all but the last.
void add_per_column(std::vector<std::string>& lines, std::span<const std::string_view> columns,
                    bool assign) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string_view c = columns[i];
    std::string_view comma = i + 1 < columns.size() ? "," : "";
    lines.push_back(assign ? text({"  ", c, " = :", c, comma}) : text({"  ", c, comma}));
  }
}

}  // namespace

db::DatasetStatements row_statements(std::vector<std::string> select, std::string_view table,
                                     std::string_view key,
                                     std::span<const std::string_view> columns) {
  db::DatasetStatements s;
  s.select = std::move(select);
  s.insert = {text({"insert into ", table})};
  add_list(s.insert, columns, "");
  s.insert.push_back("values");
  add_list(s.insert, columns, ":");
  s.modify = {text({"update ", table}), "set"};
  add_per_column(s.modify, columns, true);
  s.modify.insert(s.modify.end(), {"where", text({"  ", key, " = :OLD_", key})});
  s.remove = {text({"delete from ", table}), "where", text({"  ", key, " = :OLD_", key})};
  s.refresh = {"Select "};
  add_per_column(s.refresh, columns, false);
  s.refresh.insert(s.refresh.end(),
                   {text({"from ", table, " "}), "where", text({"  ", key, " = :", key})});
  return s;
}
