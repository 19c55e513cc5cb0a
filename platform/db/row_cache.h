#pragma once

#include <cstddef>
#include <vector>

#include "platform/db/value.h"

namespace db {

class Statement;

// The rows of an open cursor, fetched as the reader reaches them and kept.
// Borrows the statement whose cursor it reads.
class RowCache {
 public:
  void start(Statement& cursor);  // a new result, nothing read yet
  void clear() noexcept;          // closes the cursor when still open

  bool reach(std::size_t i);  // fetches up to row i; false when there are fewer rows
  void fetch_all();
  std::size_t size() const { return rows_.size(); }
  Row& operator[](std::size_t i) { return rows_[i]; }
  const Row& operator[](std::size_t i) const { return rows_[i]; }
  void insert(std::size_t at, Row row);

 private:
  Statement* cursor_ = nullptr;  // null once the last row is read
  std::vector<Row> rows_;
};

}  // namespace db
