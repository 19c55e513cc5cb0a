#include "platform/db/editable_dataset.h"

namespace db {

EditableDataset::EditableDataset(std::string name, Connection& connection, Transaction& transaction,
                                 DatasetStatements statements, std::span<const FieldDef> declared,
                                 std::optional<GeneratorField> generator)
    : Dataset(std::move(name), connection, transaction, std::move(statements), declared,
              generator) {}

void EditableDataset::set_select_sql(std::vector<std::string> lines) {
  set_select(std::move(lines));
}

}  // namespace db
