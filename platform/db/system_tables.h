#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/column.h"

// What datasets read from the database's own system tables, in the
// dataset's transaction.
namespace db {

class Transaction;

struct TableLayout {
  std::vector<std::string> writable;  // columns not computed, in table order
  std::vector<std::string> key;       // primary key columns, in key order
};
TableLayout read_table_layout(Transaction& tr, std::string_view table);

// Whether the database may store other values than a write sends for a row
// of this result: one of its columns has a default or is computed, or its
// table has a before-trigger.
bool row_may_change_on_write(Transaction& tr, const std::vector<Column>& result);

}  // namespace db
