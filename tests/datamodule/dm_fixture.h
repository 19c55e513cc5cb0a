#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "tests/support/second_attachment.h"
#include "tests/support/test_database.h"

using Row = std::vector<std::string>;

// Every row of a select on the data module's own attachment, each column as field text.
std::vector<Row> rows(db::Connection& connection, db::Transaction& transaction,
                      const std::string& select);

// A data module on fresh test databases, named as the hosts name them; the datasets
// connect on demand. `main_` and `settings_` are another program of the installation,
// which sees only what the data module committed.
class DataModuleTest : public testing::Test {
 protected:
  DataModuleTest() {
    dm_.IBDatabase1.set_database_name(db_.main_path());
    dm_.IBDatabase2.set_database_name(db_.settings_path());
  }

  std::vector<Row> main_rows(const std::string& select) {
    return rows(dm_.IBDatabase1, dm_.IBTransaction1, select);
  }
  std::vector<Row> settings_rows(const std::string& select) {
    return rows(dm_.IBDatabase2, dm_.IBTransaction2, select);
  }

  TestDatabase db_;
  Ts_DM dm_;
  SecondAttachment main_{db_.main_path()};
  SecondAttachment settings_{db_.settings_path()};
};
