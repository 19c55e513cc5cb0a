#include "tests/datamodule/dm_fixture.h"

#include "platform/db/query.h"

std::vector<Row> rows(db::Connection& connection, db::Transaction& transaction,
                      const std::string& select) {
  db::Query q("TestQuery", connection, transaction, {select});
  std::vector<Row> result;
  for (q.open(); !q.eof(); q.next()) {
    Row& row = result.emplace_back();
    for (std::size_t i = 0; i < q.field_count(); ++i) row.push_back(q.field(i).as_string());
  }
  return result;
}
