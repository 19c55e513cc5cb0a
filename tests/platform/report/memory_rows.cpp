#include "tests/platform/report/memory_rows.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

MemoryRows::MemoryRows(std::vector<std::string> columns, std::vector<Row> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

const std::optional<std::string>& MemoryRows::value(std::string_view name) const {
  const auto column = std::find(columns_.begin(), columns_.end(), name);
  if (column == columns_.end())
    throw std::out_of_range("Field '" + std::string(name) + "' not found");
  return rows_.at(current_).at(column - columns_.begin());
}

std::string MemoryRows::field_text(std::string_view name) const { return value(name).value_or(""); }

std::optional<double> MemoryRows::field_number(std::string_view name) const {
  const auto& text = value(name);
  if (!text) return std::nullopt;
  double number = 0;
  std::from_chars(text->data(), text->data() + text->size(), number);
  return number;
}
