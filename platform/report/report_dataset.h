#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/row_source.h"

namespace report {

// Which rows of its source a report dataset offers the report.
enum class RowScope {
  all_rows,     // every row, from the first
  current_row,  // the source's current row alone, the cursor left where it is
  no_row,       // nothing: its fields read empty (a header whose key was not found)
};

// A data source under the user name by which templates name it. Owns the
// binding (the row source), which borrows the data; printing never closes it.
// One thread at a time.
class ReportDataset {
 public:
  explicit ReportDataset(std::string user_name);
  ReportDataset(const ReportDataset&) = delete;
  ReportDataset& operator=(const ReportDataset&) = delete;

  const std::string& user_name() const { return user_name_; }
  // Replaces the binding; a null source unbinds.
  void set_data_set(std::unique_ptr<RowSource> source, RowScope scope = RowScope::all_rows);
  bool bound() const { return source_ != nullptr; }

  // Walking the offered rows; each throws when unbound.
  void first();
  void next();
  bool eof() const;
  // The current offered row's column; "" (nothing) when no row is offered.
  std::string field_text(std::string_view name) const;
  std::optional<double> field_number(std::string_view name) const;

 private:
  RowSource& source() const;  // throws when unbound

  std::string user_name_;
  std::unique_ptr<RowSource> source_;
  RowScope scope_ = RowScope::all_rows;
  bool passed_current_ = false;  // current_row: the one row was walked past
};

}  // namespace report
