#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

// Another program of the installation on the same database file: its own
// connection and transactions, in this process (the embedded engine lets no
// second process open the file). Not shared between threads.
class SecondAttachment {
 public:
  explicit SecondAttachment(const std::string& path);
  ~SecondAttachment();

  void execute(std::string_view sql);  // runs and commits
  std::string read(
      std::string_view select);  // first column of the first row as field text; "" when none
  // Runs and keeps the change uncommitted, its rows locked, until release().
  void hold(std::string_view sql);
  void release();  // rolls the held change back

 private:
  db::Connection connection_;
  std::unique_ptr<db::Transaction> held_transaction_;
  std::unique_ptr<db::Query> held_;
};
