#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace db {

// A dataset with its own select, insert, modify, delete and refresh
// statements and an optional generated key (the system's TIBDataSet).
// A modify writes only the columns its edit set, keyed by the declared
// modify statement's where clause with the values as read.
class EditableDataset : public Dataset {
 public:
  EditableDataset(std::string name, Connection& connection, Transaction& transaction,
                  DatasetStatements statements, std::span<const FieldDef> declared = {},
                  std::optional<GeneratorField> generator = {});

  void set_select_sql(std::vector<std::string> lines);  // closes first; stays in force
  const DatasetStatements& statements() const { return declared_statements(); }
};

}  // namespace db
