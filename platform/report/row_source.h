#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

// The rows a report dataset reads: a cursor over some data source with its
// current row. Implementations borrow their source; a report never closes it.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  // REQUIRES: !eof(). The column's text as the source shows it; NULL gives "".
  virtual std::string field_text(std::string_view name) const = 0;
  // REQUIRES: !eof(). The column as a number; NULL gives nothing.
  virtual std::optional<double> field_number(std::string_view name) const = 0;
};

}  // namespace report
