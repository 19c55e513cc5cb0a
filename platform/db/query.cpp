#include "platform/db/query.h"

#include "platform/db/messages.h"
#include "platform/db/sql_text.h"
#include "platform/text/case_blind.h"

namespace db {

namespace {

DatasetStatements select_only(std::vector<std::string> lines) {
  DatasetStatements statements;
  statements.select = std::move(lines);
  return statements;
}

}  // namespace

Query::Query(std::string name, Connection& connection, Transaction& transaction,
             std::vector<std::string> sql, std::span<const FieldDef> declared)
    : Dataset(std::move(name), connection, transaction, select_only(sql), declared, std::nullopt) {
  make_params(sql);
}

void Query::make_params(const std::vector<std::string>& lines) {
  std::vector<std::unique_ptr<Param>> params;
  for (const std::string& name : parse_placeholders(join_lines(lines)).names) {
    const bool seen = std::any_of(params.begin(), params.end(), [&](const auto& p) {
      return text::equals_ignoring_case(p->name(), name);
    });
    if (seen) continue;
    Param* old = find_param(name);
    params.push_back(old != nullptr ? std::make_unique<Param>(*old)
                                    : std::make_unique<Param>(name));
  }
  params_ = std::move(params);
}

void Query::set_sql(std::vector<std::string> lines) {
  make_params(lines);
  set_select(std::move(lines));
}

Param* Query::find_param(std::string_view name) const {
  for (const auto& p : params_)
    if (text::equals_ignoring_case(p->name(), name)) return p.get();
  return nullptr;
}

Param& Query::param_by_name(std::string_view name) {
  if (Param* p = find_param(name)) return *p;
  throw DatabaseError(prefixed(fill(kParamNotFound, {name})));
}

Value Query::select_param(std::string_view name, const Column& place) const {
  const Param* p = find_param(name);
  return p != nullptr ? p->value_for(place) : Value{};
}

void Query::exec_sql() {
  if (active()) throw DatabaseError(prefixed(kDatasetOpen));
  make_ready();
  if (is_blank(sql())) throw DatabaseError(std::string(kEmptySqlStatement));
  run_select_text();
}

}  // namespace db
