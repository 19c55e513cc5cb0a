#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {

class StatementCache;
struct Column;

// A dataset's change to one row, not yet written: an edit of a stored row or
// a new row to insert, with the values as they are being changed and which
// columns were written. Posting writes it with statements of the cache.
// Borrows the cache and the dataset's columns, which must outlive it. One
// thread at a time.
class PendingChange {
 public:
  PendingChange(StatementCache& statements, const std::vector<Column>& columns);
  PendingChange(const PendingChange&) = delete;
  PendingChange& operator=(const PendingChange&) = delete;

  bool editing() const { return kind_ == Kind::edit; }
  bool inserting() const { return kind_ == Kind::insert; }
  bool active() const { return kind_ != Kind::none; }

  void begin_edit(Row stored);  // starts from the stored row's values
  // A row of NULLs, to go at row `at` of the dataset once posted.
  void begin_insert(std::size_t at);
  std::size_t insert_at() const { return insert_at_; }  // REQUIRES: inserting()

  const Value& value(std::size_t column) const { return row_[column]; }  // REQUIRES: active()
  void write(std::size_t column, Value v);                               // REQUIRES: active()
  bool any_written() const;

  // Write the change and end it, returning the row as it now is; on failure
  // the change stays as it was. The texts' places are named as
  // CachedStatement::inputs takes them; a value too long names its field.
  // post_insert: the columns a "returning" clause gives are taken into the row.
  // post_edit: `modify` cut to the columns written (nothing runs when none
  // was); "OLD_" places take `stored`, the row as read.
  Row post_insert(const std::string& insert);                   // REQUIRES: inserting()
  Row post_edit(const std::string& modify, const Row& stored);  // REQUIRES: editing()
  void cancel() noexcept;                                       // ends without writing

 private:
  enum class Kind { none, edit, insert };
  Row end() noexcept;

  StatementCache& statements_;
  const std::vector<Column>& columns_;
  Kind kind_ = Kind::none;
  Row row_;
  std::vector<bool> written_;  // since the change began
  std::size_t insert_at_ = 0;
};

}  // namespace db
