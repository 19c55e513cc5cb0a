#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reading the statement texts of datasets and queries.
namespace db {

// A text with ":NAME" placeholders as the server takes it: one '?' per
// placeholder, and the names in the order of the marks (a name used twice
// stands twice).
struct ParsedSql {
  std::string text;
  std::vector<std::string> names;
};
ParsedSql parse_placeholders(std::string_view sql);

std::string join_lines(const std::vector<std::string>& lines);  // with line breaks
bool is_blank(const std::vector<std::string>& lines);

// An "update T set A = :A, B = :B where ..." keeping only the assignments
// whose column `keep` accepts; empty when it keeps none.
std::string restrict_update(std::string_view update,
                            const std::function<bool(std::string_view column)>& keep);

}  // namespace db
