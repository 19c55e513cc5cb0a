#include "platform/db/sql_text.h"

#include <cctype>

#include "platform/text/case_blind.h"

namespace db {

namespace {

bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Calls `visit(i)` for every character outside quotes; quoted runs are
// skipped whole (a doubled quote inside stays inside).
template <class Visit>
void outside_quotes(std::string_view sql, Visit visit) {
  char quote = 0;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else {
      i = visit(i);
    }
  }
}

std::string_view trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

// Position of the first whole word `word` outside quotes, from `from` on.
std::size_t find_word(std::string_view sql, std::string_view word, std::size_t from) {
  std::size_t found = std::string_view::npos;
  outside_quotes(sql, [&](std::size_t i) {
    const bool starts = i >= from && found == std::string_view::npos &&
                        (i == 0 || !is_name_char(sql[i - 1])) &&
                        text::equals_ignoring_case(sql.substr(i, word.size()), word) &&
                        (i + word.size() == sql.size() || !is_name_char(sql[i + word.size()]));
    if (starts) found = i;
    return i;
  });
  return found;
}

// The assignments between "set" and "where", split at top-level commas.
std::vector<std::string_view> split_assignments(std::string_view list) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  int depth = 0;
  outside_quotes(list, [&](std::size_t i) {
    if (list[i] == '(') ++depth;
    if (list[i] == ')') --depth;
    if (list[i] == ',' && depth == 0) {
      parts.push_back(trim(list.substr(start, i - start)));
      start = i + 1;
    }
    return i;
  });
  parts.push_back(trim(list.substr(start)));
  return parts;
}

}  // namespace

ParsedSql parse_placeholders(std::string_view sql) {
  ParsedSql parsed;
  std::size_t copied = 0;
  outside_quotes(sql, [&](std::size_t i) {
    if (sql[i] != ':' || i + 1 >= sql.size() || !is_name_char(sql[i + 1])) return i;
    std::size_t end = i + 1;
    while (end < sql.size() && is_name_char(sql[end])) ++end;
    parsed.text.append(sql.substr(copied, i - copied)).append("?");
    parsed.names.emplace_back(sql.substr(i + 1, end - i - 1));
    copied = end;
    return end - 1;
  });
  parsed.text.append(sql.substr(copied));
  return parsed;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) text += '\n';
    text += line;
  }
  return text;
}

bool is_blank(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (!trim(line).empty()) return false;
  return true;
}

std::string restrict_update(std::string_view update,
                            const std::function<bool(std::string_view column)>& keep) {
  const std::size_t set = find_word(update, "set", 0);
  if (set == std::string_view::npos) return {};
  const std::size_t list = set + 3;
  const std::size_t where = find_word(update, "where", list);
  const std::size_t end = where == std::string_view::npos ? update.size() : where;
  std::string kept;
  for (std::string_view assignment : split_assignments(update.substr(list, end - list))) {
    const std::size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || !keep(trim(assignment.substr(0, eq)))) continue;
    kept += kept.empty() ? " " : ", ";
    kept += assignment;
  }
  if (kept.empty()) return {};
  std::string text(update.substr(0, list));
  text += kept;
  if (where != std::string_view::npos) text.append(" ").append(update.substr(where));
  return text;
}

}  // namespace db
