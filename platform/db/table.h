#pragma once

#include <span>
#include <string>

#include "platform/db/dataset.h"

namespace db {

// Every row of one table with its row key (the system's TIBTable). Its
// statements are built from the table's columns in the system tables at the
// first open and kept; rows are written back by row key, an edit writing only
// the columns it set. A posted insert takes its row key from the server; a
// row still without one (a view whose trigger does the insert) refuses edit.
class Table : public Dataset {
 public:
  Table(std::string name, Connection& connection, Transaction& transaction, std::string table_name,
        std::span<const FieldDef> declared = {});

  const DatasetStatements& statements() const { return declared_statements(); }

 private:
  void before_open() override;
  std::string executed_insert(std::string declared) const override;
  void before_edit() override;

  std::string table_name_;
  bool built_ = false;
};

}  // namespace db
