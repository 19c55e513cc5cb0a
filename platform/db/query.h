#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/param.h"

namespace db {

// A read-only query with ":NAME" parameters (the system's TIBQuery): opened
// for its rows or run once with exec_sql. Owns its parameters.
class Query : public Dataset {
 public:
  Query(std::string name, Connection& connection, Transaction& transaction,
        std::vector<std::string> sql = {}, std::span<const FieldDef> declared = {});

  // Closes first; the parameters come from the new text's placeholders, a
  // name in the old and the new text keeping its value.
  void set_sql(std::vector<std::string> lines);
  const std::vector<std::string>& sql() const { return declared_statements().select; }
  Param& param_by_name(std::string_view name);  // case-blind
  // Runs the text once in the transaction; no commit. REQUIRES: closed.
  void exec_sql();

 private:
  Value select_param(std::string_view name, const Column& place) const override;
  bool read_only() const override { return true; }
  Param* find_param(std::string_view name) const;
  void make_params(const std::vector<std::string>& lines);

  std::vector<std::unique_ptr<Param>> params_;
};

}  // namespace db
