#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/attachment_user.h"
#include "platform/db/column.h"
#include "platform/db/dataset_statements.h"
#include "platform/db/field.h"
#include "platform/db/field_def.h"
#include "platform/db/pending_change.h"
#include "platform/db/statement_cache.h"
#include "platform/db/text_compare.h"

namespace db {

class Connection;
class RowCache;
class Transaction;

enum class DatasetState { inactive, browse, edit, insert };

// The rows of one select with a cursor, fields and at most one pending change
// (edit or insert), written back with the dataset's insert and modify
// statements: what every dataset, query and table can do. Owns its
// statements, rows and fields; borrows the connection and the transaction,
// which must outlive it. One thread at a time.
class Dataset : private RowAccess, private AttachmentUser {
 public:
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  const std::string& name() const { return name_; }  // opens every message of its own

  // Nothing on an open dataset; else connects, starts the transaction,
  // prepares every statement, runs the select and stands on the first row.
  void open();
  void close();  // drops a pending change, the cursor and the rows read
  bool active() const { return open_; }
  DatasetState state() const;

  // first, next, locate, insert and append end a pending change first: post
  // when a field was written, else cancel.
  void first();
  void next();  // on the last row: stays there and sets eof
  bool eof() const { return eof_; }
  void fetch_all();  // reads the rows not read yet, now, rather than as the cursor reaches them
  void edit();       // on a dataset without rows: insert
  void insert();
  void append();
  // REQUIRES: editing or inserting; on failure stays so, change kept. After
  // the write the row is read back with the refresh statement when the
  // database may have filled columns (a default, a computed column, a
  // before-trigger), then the after-post handler runs.
  void post();
  void cancel();  // drops the pending change; the stored row shows again

  Field& field_by_name(std::string_view name);  // case-blind
  Field* find_field(std::string_view name);     // nullptr when absent
  std::size_t field_count() const { return fields_.size(); }
  Field& field(std::size_t i);  // declared order, else result order; throws past the last

  // Moves to the first row whose `column` reads as `key`, character for
  // character; when none does, back to the row that was current. A binary
  // BLOB column reads as no text: no row matches.
  bool locate(std::string_view column, std::string_view key);

  // Frees the prepared statements, so that their next use prepares them afresh
  // against the database as it is now; an open dataset's select at its close.
  void forget_statements() noexcept;

  // Runs after each post that wrote its row; what it throws, post throws.
  void set_after_post(std::function<void(Dataset&)> handler) { after_post_ = std::move(handler); }
  Connection& database() { return connection_; }       // the one it borrows
  Transaction& transaction() { return transaction_; }  // the one it borrows

 protected:
  Dataset(std::string name, Connection& connection, Transaction& transaction,
          DatasetStatements statements, std::span<const FieldDef> declared,
          std::optional<GeneratorField> generator);

  // Subclass hooks: run before the statements are prepared at open (the
  // transaction is active then); the value of a placeholder of the select.
  virtual void before_open() {}
  virtual Value select_param(std::string_view name, const Column& place) const;
  virtual bool read_only() const { return false; }
  // The insert text post runs, from the declared one; a "returning" clause
  // added here fills the new row's columns of the same names.
  virtual std::string executed_insert(std::string declared) const { return declared; }
  // Runs as edit begins on a stored row; may refuse it by throwing.
  virtual void before_edit() {}

  const DatasetStatements& declared_statements() const { return statements_; }
  void set_statements(DatasetStatements statements);  // forgets the prepared ones
  void set_select(std::vector<std::string> lines);    // closes; forgets the prepared select
  void make_ready();                                  // connected, transaction active
  void run_select_text();                             // REQUIRES: closed; runs once, no rows kept
  std::string prefixed(std::string_view message) const;
  // The current row's value as read; nullptr when there is no row or no
  // such column (case-blind).
  const Value* stored_value(std::string_view column) const;

 private:
  RowAccess& row_access();  // the fields' way in
  const Value& value(std::size_t column) const override;
  void write(std::size_t column, Value v) override;
  void release_handles() noexcept override;

  void open_rows();
  void post_change();
  CachedStatement& prepared_select();
  void prepare_all();
  Row select_inputs(const CachedStatement& s) const;
  void bind_fields();
  void index_fields();  // after fields_ changed
  void drop_fields();
  void require_open() const;
  void require_writable() const;
  void end_pending_change();
  void begin_insert(std::size_t at);
  std::string insert_text() const;
  void post_insert();
  void post_edit();
  void fill_generated_key();
  void refresh_row();

  std::string name_;
  Connection& connection_;
  Transaction& transaction_;
  DatasetStatements statements_;
  bool declared_fields_;  // else fields are made from the result at each open
  std::optional<GeneratorField> generator_;
  std::function<void(Dataset&)> after_post_;

  StatementCache prepared_{connection_, transaction_};  // the select's cursor is among them
  std::optional<bool> refresh_after_post_;              // known once the select is prepared
  bool forget_select_at_close_ = false;
  bool enlisted_ = false;

  std::vector<Column> columns_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::unordered_map<std::string_view, Field*, NameHash, SameName>
      fields_by_name_;  // names in fields_
  std::unique_ptr<RowCache> rows_;
  std::size_t current_ = 0;
  bool eof_ = true;
  bool open_ = false;
  PendingChange change_{prepared_, columns_};
};

}  // namespace db
