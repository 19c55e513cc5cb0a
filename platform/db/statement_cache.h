#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {

class Connection;
class Statement;
class Transaction;
struct Column;

// One statement prepared from a text with ":NAME" placeholders, and the name
// of each of its places.
struct CachedStatement {
  std::unique_ptr<Statement> statement;
  std::vector<std::string> names;  // one per place, in order

  // The places' values taken by name from a row of `columns`: a column's name
  // takes the value in `now`, "OLD_" and a column's name the one in `before`,
  // any other name NULL.
  Row inputs(const std::vector<Column>& columns, const Row& now, const Row& before) const;
};

// A dataset's statements prepared on the server, each kept by its text until
// forgotten, so that a text is prepared once however often it runs; the
// select is one of them, known by its text. Owns the statements; borrows the
// connection and the transaction, which must outlive it. One thread at a time.
class StatementCache {
 public:
  StatementCache(Connection& connection, Transaction& transaction);
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The statement of `text`, prepared at its first use; a text the server
  // refuses throws its message and keeps nothing. REQUIRES: the transaction
  // active.
  CachedStatement& prepare(const std::string& text);
  CachedStatement& prepare_select(const std::string& text);  // as prepare; the select from now
  const std::string& select_text() const { return select_text_; }  // "" when none

  // Runs `s` with `inputs` in the transaction; a value too long to be passed
  // fails with `too_long` filled with its place's name, its length and the limit.
  void run(CachedStatement& s, const Row& inputs, std::string_view too_long);

  // Whether every statement the owner uses is prepared, as it last said; a
  // forget makes it false.
  bool all_prepared() const { return all_prepared_; }
  void set_all_prepared() { all_prepared_ = true; }

  void forget_select() noexcept;
  void forget_all_but_select() noexcept;  // the select's cursor may still be read
  void forget_all() noexcept;

 private:
  Connection& connection_;
  Transaction& transaction_;
  std::map<std::string, CachedStatement> statements_;  // by text
  std::string select_text_;
  bool all_prepared_ = false;
};

}  // namespace db
