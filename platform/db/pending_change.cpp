#include "platform/db/pending_change.h"

#include <algorithm>

#include "platform/db/column.h"
#include "platform/db/messages.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "platform/db/statement_cache.h"

namespace db {

PendingChange::PendingChange(StatementCache& statements, const std::vector<Column>& columns)
    : statements_(statements), columns_(columns) {}

void PendingChange::begin_edit(Row stored) {
  row_ = std::move(stored);
  written_.assign(columns_.size(), false);
  kind_ = Kind::edit;
}

void PendingChange::begin_insert(std::size_t at) {
  row_.assign(columns_.size(), Value{});
  written_.assign(columns_.size(), false);
  insert_at_ = at;
  kind_ = Kind::insert;
}

void PendingChange::write(std::size_t column, Value v) {
  row_[column] = std::move(v);
  written_[column] = true;
}

bool PendingChange::any_written() const {
  return std::find(written_.begin(), written_.end(), true) != written_.end();
}

Row PendingChange::post_insert(const std::string& insert) {
  CachedStatement& s = statements_.prepare(insert);
  statements_.run(s, s.inputs(columns_, row_, row_), kFieldTooLong);
  if (s.statement->is_singleton())
    take_by_name(columns_, s.statement->columns(), s.statement->returned(), row_);
  return end();
}

// Only the columns this edit wrote go back: the rest of the row may have
// been changed by others since it was read.
Row PendingChange::post_edit(const std::string& modify, const Row& stored) {
  const std::string update = restrict_update(modify, [&](auto column) {
    const auto i = column_index(columns_, column);
    return i && written_[*i];
  });
  if (!update.empty()) {
    CachedStatement& s = statements_.prepare(update);
    statements_.run(s, s.inputs(columns_, row_, stored), kFieldTooLong);
  }
  return end();
}

void PendingChange::cancel() noexcept { end(); }

Row PendingChange::end() noexcept {
  Row row = std::move(row_);
  row_.clear();
  written_.clear();
  kind_ = Kind::none;
  return row;
}

}  // namespace db
