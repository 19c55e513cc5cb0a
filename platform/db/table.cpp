#include "platform/db/table.h"

#include "platform/db/messages.h"
#include "platform/db/system_tables.h"

namespace db {

namespace {

constexpr std::string_view kRowKeyColumn = "IBX_INTERNAL_DBKEY";
constexpr std::string_view kRowKey = "RDB$DB_KEY = :IBX_INTERNAL_DBKEY";

std::string joined(const std::vector<std::string>& items, std::string_view prefix,
                   std::string_view separator) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += separator;
    text.append(prefix).append(item);
  }
  return text;
}

}  // namespace

Table::Table(std::string name, Connection& connection, Transaction& transaction,
             std::string table_name, std::span<const FieldDef> declared)
    : Dataset(std::move(name), connection, transaction, {}, declared, std::nullopt),
      table_name_(std::move(table_name)) {}

void Table::before_open() {
  if (built_) return;
  const TableLayout layout = read_table_layout(transaction(), table_name_);
  const std::string& t = table_name_;
  std::string select = "select " + t + ".*, RDB$DB_KEY as IBX_INTERNAL_DBKEY from " + t;
  if (!layout.key.empty()) select += " order by " + joined(layout.key, "", ", ");
  std::vector<std::string> assignments;
  for (const std::string& column : layout.writable) assignments.push_back(column + " = :" + column);
  set_statements({
      .select = {select},
      .insert = {"insert into " + t + " (" + joined(layout.writable, "", ", ") + ") values (" +
                 joined(layout.writable, ":", ", ") + ")"},
      .modify = {"update " + t + " set " + joined(assignments, "", ", ") + " where " +
                 std::string(kRowKey)},
      .remove = {"delete from " + t + " where " + std::string(kRowKey)},
      .refresh = {},
  });
  built_ = true;
}

// The declared text stays as built (callers compare it); only the run one
// asks for the key, so the new row can be edited before the next open.
std::string Table::executed_insert(std::string declared) const {
  return declared + " returning RDB$DB_KEY as " + std::string(kRowKeyColumn);
}

// An update keyed by a NULL row key meets no row and still succeeds: the
// edit would be lost without a word.
void Table::before_edit() {
  const Value* key = stored_value(kRowKeyColumn);
  if (key == nullptr || is_null(*key)) throw DatabaseError(prefixed(kRowKeyMissing));
}

}  // namespace db
