#include "startup/connect_databases.h"

#include <exception>

#include "datamodule/u_s_DM.h"

namespace {

void connect_with_transaction(db::Connection& database, db::Transaction& transaction) {
  database.connect();
  transaction.start();
  transaction.commit_retaining();
}

}  // namespace

void connect_databases(Ts_DM& dm, const std::string& main, const std::string& settings) {
  dm.IBDatabase1.set_database_name(main);
  connect_with_transaction(dm.IBDatabase1, dm.IBTransaction1);
  dm.IBDatabase2.set_database_name(settings);
  connect_with_transaction(dm.IBDatabase2, dm.IBTransaction2);
}

std::vector<std::string> connect_each_database(Ts_DM& dm, const std::string& main,
                                               const std::string& settings) {
  dm.IBDatabase1.set_database_name(main);
  dm.IBDatabase2.set_database_name(settings);
  std::vector<std::string> failures;
  const struct {
    db::Connection& database;
    db::Transaction& transaction;
  } connections[] = {{dm.IBDatabase1, dm.IBTransaction1}, {dm.IBDatabase2, dm.IBTransaction2}};
  for (const auto& c : connections) {
    try {
      connect_with_transaction(c.database, c.transaction);
    } catch (const std::exception& e) {
      failures.push_back(c.database.name() + " \"" + c.database.database_name() +
                         "\": " + e.what());
    }
  }
  return failures;
}
