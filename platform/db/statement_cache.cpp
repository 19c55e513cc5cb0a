#include "platform/db/statement_cache.h"

#include "platform/db/column.h"
#include "platform/db/connection.h"
#include "platform/db/messages.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/case_blind.h"

namespace db {

namespace {

constexpr std::string_view kOldPrefix = "OLD_";

}  // namespace

Row CachedStatement::inputs(const std::vector<Column>& columns, const Row& now,
                            const Row& before) const {
  Row row;
  for (const std::string& name : names) {
    const bool old =
        name.size() > kOldPrefix.size() &&
        text::equals_ignoring_case(std::string_view(name).substr(0, kOldPrefix.size()), kOldPrefix);
    const auto current = column_index(columns, name);
    const auto as_read = old ? column_index(columns, name.substr(kOldPrefix.size())) : std::nullopt;
    if (current)
      row.push_back(now[*current]);
    else if (as_read)
      row.push_back(before[*as_read]);
    else
      row.emplace_back();
  }
  return row;
}

StatementCache::StatementCache(Connection& connection, Transaction& transaction)
    : connection_(connection), transaction_(transaction) {}

StatementCache::~StatementCache() = default;

CachedStatement& StatementCache::prepare(const std::string& text) {
  auto it = statements_.find(text);
  if (it != statements_.end()) return it->second;
  ParsedSql parsed = parse_placeholders(text);
  auto statement = std::make_unique<Statement>(connection_.client(), connection_.handle(),
                                               transaction_.handle(), parsed.text);
  return statements_[text] = CachedStatement{std::move(statement), std::move(parsed.names)};
}

CachedStatement& StatementCache::prepare_select(const std::string& text) {
  CachedStatement& s = prepare(text);
  select_text_ = text;
  return s;
}

void StatementCache::run(CachedStatement& s, const Row& inputs, std::string_view too_long) {
  try {
    s.statement->execute(transaction_.handle(), inputs);
  } catch (const ValueTooLong& e) {
    throw DatabaseError(fill(
        too_long, {s.names[e.place], std::to_string(e.bytes), std::to_string(kMaxValueBytes)}));
  }
}

void StatementCache::forget_select() noexcept {
  statements_.erase(select_text_);
  select_text_.clear();
  all_prepared_ = false;
}

void StatementCache::forget_all_but_select() noexcept {
  for (auto it = statements_.begin(); it != statements_.end();)
    it = it->first == select_text_ ? std::next(it) : statements_.erase(it);
  all_prepared_ = false;
}

void StatementCache::forget_all() noexcept {
  statements_.clear();
  select_text_.clear();
  all_prepared_ = false;
}

}  // namespace db
