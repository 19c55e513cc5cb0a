#include "platform/db/system_tables.h"

#include <algorithm>
#include <set>

#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/text_compare.h"
#include "platform/db/transaction.h"

namespace db {

namespace {

constexpr const char* kColumns =
    "select rf.RDB$FIELD_NAME, case when f.RDB$COMPUTED_BLR is null then 0 else 1 end "
    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "where rf.RDB$RELATION_NAME = ? order by rf.RDB$FIELD_POSITION";
constexpr const char* kPrimaryKey =
    "select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
    "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
    "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
    "order by s.RDB$FIELD_POSITION";
constexpr const char* kFilledColumns =
    "select rf.RDB$FIELD_NAME "
    "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
    "where rf.RDB$RELATION_NAME = ? and (rf.RDB$DEFAULT_VALUE is not null "
    "or f.RDB$DEFAULT_VALUE is not null or f.RDB$COMPUTED_BLR is not null)";
// Odd trigger types fire before the write (also the multi-action ones).
constexpr const char* kBeforeTriggers =
    "select count(*) from RDB$TRIGGERS where RDB$RELATION_NAME = ? "
    "and mod(RDB$TRIGGER_TYPE, 2) = 1 and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0";

std::vector<Row> rows_of(Transaction& tr, const char* sql, std::string_view name) {
  Connection& c = tr.connection();
  Statement statement(c.client(), c.handle(), tr.handle(), sql);
  statement.execute(tr.handle(), {std::string(name)});
  std::vector<Row> rows;
  for (Row row; statement.fetch(row);) rows.push_back(row);
  return rows;
}

const std::string& text(const Value& v) { return std::get<std::string>(v); }

}  // namespace

TableLayout read_table_layout(Transaction& tr, std::string_view table) {
  const std::string name = upper(table);
  TableLayout layout;
  for (const Row& row : rows_of(tr, kColumns, name))
    if (std::get<std::int64_t>(row[1]) == 0) layout.writable.push_back(text(row[0]));
  for (const Row& row : rows_of(tr, kPrimaryKey, name)) layout.key.push_back(text(row[0]));
  return layout;
}

bool row_may_change_on_write(Transaction& tr, const std::vector<Column>& result) {
  std::set<std::string> relations;
  for (const Column& c : result)
    if (!c.relation.empty()) relations.insert(c.relation);
  for (const std::string& relation : relations) {
    if (std::get<std::int64_t>(rows_of(tr, kBeforeTriggers, relation).front()[0]) > 0) return true;
    for (const Row& row : rows_of(tr, kFilledColumns, relation)) {
      const bool in_result = std::any_of(result.begin(), result.end(), [&](const Column& c) {
        return c.relation == relation && c.origin == text(row[0]);
      });
      if (in_result) return true;
    }
  }
  return false;
}

}  // namespace db
