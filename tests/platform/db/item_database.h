#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset_statements.h"
#include "platform/db/transaction.h"
#include "tests/platform/db/scratch_database.h"
#include "tests/support/second_attachment.h"

// A small database for the dataset tests: T_ITEM with one column of each
// kind, a generator and a trigger that fills STATE; T_PLAIN with neither
// trigger nor default; T_TOTAL with a computed column. Rows of T_ITEM:
// 3 "three", 7 "seven", 12 "twelve". Connection and transaction set as the
// data module sets them, not yet connected; `other` is another program.
struct ItemDatabase {
  ItemDatabase();

  ScratchDatabase file;
  db::Connection connection{"IBDatabase1"};
  db::Transaction transaction{"IBTransaction1", connection};
  SecondAttachment other{file.path()};
};

// Statements for `table` written as the data module writes them: insert of
// every column, "COL = :COL" modify lines keyed by the first column as read,
// a refresh by that key.
db::DatasetStatements statements_for(const std::string& table,
                                     const std::vector<std::string>& columns,
                                     const std::string& order = "");

inline const std::vector<std::string> kItemColumns = {"ITEM_ID", "NAME",  "CODE", "PRICE",
                                                      "QTY",     "STAMP", "STATE"};
