#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/report/row_source.h"

// Rows held in memory, for binding report datasets without a database.
// A missing value (nullopt) is NULL; numbers are written with a point.
class MemoryRows : public report::RowSource {
 public:
  using Row = std::vector<std::optional<std::string>>;
  MemoryRows(std::vector<std::string> columns, std::vector<Row> rows);

  void move_to(std::size_t row) { current_ = row; }  // key positioning stands in
  std::size_t current() const { return current_; }

  void first() override { current_ = 0; }
  void next() override { ++current_; }
  bool eof() const override { return current_ >= rows_.size(); }
  std::string field_text(std::string_view name) const override;
  std::optional<double> field_number(std::string_view name) const override;

 private:
  const std::optional<std::string>& value(
      std::string_view name) const;  // throws for an unknown column

  std::vector<std::string> columns_;
  std::vector<Row> rows_;
  std::size_t current_ = 0;
};
