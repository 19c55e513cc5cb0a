#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/messages.h"
#include "platform/db/row_cache.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "platform/db/system_tables.h"
#include "platform/db/text_compare.h"
#include "platform/db/transaction.h"
#include "platform/locale/field_text.h"

namespace db {

namespace {

constexpr int kDefaultStringSize = 20;

// A row's value matches a key text when it reads as exactly that text; a
// date-time compares both sides in the regional format.
bool matches(const Value& v, std::string_view key) {
  if (is_null(v)) return false;
  if (std::holds_alternative<locale::DateTime>(v)) {
    const auto parsed = locale::parse_date_time(key);
    return parsed && value_text(v) == locale::date_time_text(*parsed);
  }
  return value_text(v) == key;
}

}  // namespace

Dataset::Dataset(std::string name, Connection& connection, Transaction& transaction,
                 DatasetStatements statements, std::span<const FieldDef> declared,
                 std::optional<GeneratorField> generator)
    : name_(std::move(name)),
      connection_(connection),
      transaction_(transaction),
      statements_(std::move(statements)),
      declared_fields_(!declared.empty()),
      generator_(generator),
      rows_(std::make_unique<RowCache>()) {
  for (const FieldDef& d : declared) {
    const int size = d.kind == FieldKind::string && d.size == 0 ? kDefaultStringSize : d.size;
    fields_.push_back(
        std::make_unique<Field>(row_access(), std::string(d.column), d.kind, size, d.required));
  }
  index_fields();
}

Dataset::~Dataset() { release_handles(); }

std::string Dataset::prefixed(std::string_view message) const {
  return name_ + ": " + std::string(message);
}

RowAccess& Dataset::row_access() { return *this; }

DatasetState Dataset::state() const {
  if (!open_) return DatasetState::inactive;
  if (change_.editing()) return DatasetState::edit;
  if (change_.inserting()) return DatasetState::insert;
  return DatasetState::browse;
}

void Dataset::release_handles() noexcept {
  close();
  rows_->clear();
  prepared_.forget_all();
  refresh_after_post_.reset();
  if (enlisted_) connection_.delist(*this);
  enlisted_ = false;
}

void Dataset::forget_statements() noexcept {
  if (!active()) return release_handles();
  // The rows still come from the select's cursor: it goes at close.
  prepared_.forget_all_but_select();
  forget_select_at_close_ = true;
}

void Dataset::make_ready() {
  connection_.connect();
  transaction_.start();
  // After the transaction: the connection releases its users newest first.
  if (!enlisted_) connection_.enlist(*this);
  enlisted_ = true;
}

CachedStatement& Dataset::prepared_select() {
  if (is_blank(statements_.select)) throw DatabaseError(std::string(kEmptyQuery));
  const std::string text = join_lines(statements_.select);
  if (prepared_.select_text() != text) refresh_after_post_.reset();
  return prepared_.prepare_select(text);
}

void Dataset::prepare_all() {
  if (prepared_.all_prepared()) return;
  prepared_select();
  if (!is_blank(statements_.insert)) prepared_.prepare(insert_text());
  for (const auto* lines : {&statements_.modify, &statements_.remove, &statements_.refresh}) {
    if (!is_blank(*lines)) prepared_.prepare(join_lines(*lines));
  }
  prepared_.set_all_prepared();
}

std::string Dataset::insert_text() const { return executed_insert(join_lines(statements_.insert)); }

void Dataset::set_statements(DatasetStatements statements) {
  close();
  prepared_.forget_all();
  statements_ = std::move(statements);
}

void Dataset::set_select(std::vector<std::string> lines) {
  close();
  const std::string& prepared = prepared_.select_text();
  if (!prepared.empty() && join_lines(lines) != prepared) prepared_.forget_select();
  statements_.select = std::move(lines);
}

Value Dataset::select_param(std::string_view, const Column&) const { return {}; }

Row Dataset::select_inputs(const CachedStatement& s) const {
  const std::vector<Column>& places = s.statement->places();
  Row row;
  for (std::size_t i = 0; i < places.size(); ++i)
    row.push_back(select_param(s.names[i], places[i]));
  return row;
}

void Dataset::run_select_text() {
  connection_.on_server([&] {
    make_ready();
    CachedStatement& select = prepared_select();
    prepared_.run(select, select_inputs(select), kParamTooLong);
    select.statement->close_cursor();
  });
}

const Value* Dataset::stored_value(std::string_view column) const {
  const auto i = column_index(columns_, column);
  if (!i || current_ >= rows_->size()) return nullptr;
  return &(*rows_)[current_][*i];
}

void Dataset::bind_fields() {
  if (!declared_fields_) {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const auto kind = natural_kind(columns_[i]);
      if (!kind) continue;
      fields_.push_back(std::make_unique<Field>(row_access(), columns_[i].name, *kind,
                                                columns_[i].length, false));
      fields_.back()->bind(i);
    }
    index_fields();
    return;
  }
  for (auto& field : fields_) {
    const auto column = column_index(columns_, field->name());
    if (!column) throw DatabaseError(prefixed(fill(kFieldNotFound, {field->name()})));
    const Column& c = columns_[*column];
    if (!fits(field->kind(), c)) {
      throw DatabaseError(
          prefixed(fill(kTypeMismatch, {field->name(), type_name(field->kind()), type_name(c)})));
    }
    field->bind(*column);
  }
}

void Dataset::open() {
  if (active()) return;
  connection_.on_server([&] { open_rows(); });
}

void Dataset::open_rows() {
  make_ready();
  before_open();
  prepare_all();
  CachedStatement& select = prepared_select();
  columns_ = select.statement->columns();
  if (!refresh_after_post_)
    refresh_after_post_ =
        !is_blank(statements_.refresh) && row_may_change_on_write(transaction_, columns_);
  prepared_.run(select, select_inputs(select), kParamTooLong);
  rows_->start(*select.statement);
  try {
    bind_fields();
    eof_ = !rows_->reach(0);
  } catch (...) {
    rows_->clear();
    if (!declared_fields_) drop_fields();
    throw;
  }
  current_ = 0;
  open_ = true;
}

void Dataset::close() {
  if (!active()) return;
  cancel();
  rows_->clear();
  if (forget_select_at_close_) {
    prepared_.forget_select();
    refresh_after_post_.reset();
    forget_select_at_close_ = false;
  }
  if (!declared_fields_) drop_fields();
  current_ = 0;
  eof_ = true;
  open_ = false;
}

void Dataset::require_open() const {
  if (!active()) throw DatabaseError(prefixed(kDatasetClosed));
}

void Dataset::first() {
  require_open();
  connection_.on_server([&] {
    end_pending_change();
    current_ = 0;
    eof_ = !rows_->reach(0);
  });
}

void Dataset::next() {
  require_open();
  connection_.on_server([&] {
    end_pending_change();
    if (rows_->reach(current_ + 1)) {
      ++current_;
      eof_ = false;
    } else {
      eof_ = true;
    }
  });
}

void Dataset::fetch_all() {
  require_open();
  connection_.on_server([&] { rows_->fetch_all(); });
}

bool Dataset::locate(std::string_view column, std::string_view key) {
  require_open();
  const Field& by = field_by_name(column);
  const std::size_t at = by.column();
  const bool comparable = by.kind() != FieldKind::blob;
  const bool on_stored_row = !change_.inserting() && current_ < rows_->size();
  const std::size_t remembered = on_stored_row ? current_ : 0;
  first();
  return connection_.on_server([&] {
    for (std::size_t i = 0; rows_->reach(i); ++i) {
      if (comparable && matches((*rows_)[i][at], key)) {
        current_ = i;
        eof_ = false;
        return true;
      }
    }
    current_ = remembered;
    eof_ = rows_->size() == 0;
    return false;
  });
}

// The first field of each name, so that a lookup finds what a search from
// the first field would.
void Dataset::index_fields() {
  fields_by_name_.clear();
  for (auto& field : fields_) fields_by_name_.emplace(field->name(), field.get());
}

void Dataset::drop_fields() {
  fields_by_name_.clear();
  fields_.clear();
}

Field* Dataset::find_field(std::string_view name) {
  const auto it = fields_by_name_.find(name);
  return it == fields_by_name_.end() ? nullptr : it->second;
}

Field& Dataset::field(std::size_t i) {
  if (i >= fields_.size()) throw DatabaseError(fill(kListIndex, {std::to_string(i)}));
  return *fields_[i];
}

Field& Dataset::field_by_name(std::string_view name) {
  if (Field* f = find_field(name)) return *f;
  throw DatabaseError(prefixed(fill(kFieldNotFound, {name})));
}

const Value& Dataset::value(std::size_t column) const {
  static const Value kNull;
  if (change_.active()) return change_.value(column);
  // A closed or empty dataset has no row: its fields read NULL.
  if (current_ < rows_->size()) return (*rows_)[current_][column];
  return kNull;
}

void Dataset::write(std::size_t column, Value v) {
  if (!change_.active()) throw DatabaseError(prefixed(kNotEditing));
  change_.write(column, std::move(v));
}

void Dataset::require_writable() const {
  require_open();
  if (read_only()) throw DatabaseError(prefixed(kReadOnly));
}

void Dataset::end_pending_change() {
  if (!change_.active()) return;
  if (change_.any_written())
    post();
  else
    cancel();
}

void Dataset::edit() {
  require_writable();
  if (state() != DatasetState::browse) return;
  if (rows_->size() == 0) return insert();
  before_edit();
  // Start from the row as stored now, so a value worked out from it (a
  // quantity stepped by one) builds on what others wrote since it was read.
  if (!is_blank(statements_.refresh)) connection_.on_server([&] { refresh_row(); });
  change_.begin_edit((*rows_)[current_]);
}

void Dataset::begin_insert(std::size_t at) { change_.begin_insert(at); }

void Dataset::insert() {
  require_writable();
  connection_.on_server([&] { end_pending_change(); });
  begin_insert(std::min(current_, rows_->size()));
}

void Dataset::append() {
  require_writable();
  connection_.on_server([&] {
    end_pending_change();
    rows_->fetch_all();
  });
  begin_insert(rows_->size());
}

void Dataset::cancel() { change_.cancel(); }

void Dataset::post() {
  connection_.on_server([&] { post_change(); });
}

void Dataset::post_change() {
  if (change_.inserting())
    post_insert();
  else if (change_.editing())
    post_edit();
  else
    throw DatabaseError(prefixed(kNotEditing));
  // The row is written: what follows cannot take it back.
  if (*refresh_after_post_) refresh_row();
  if (after_post_) after_post_(*this);
}

void Dataset::fill_generated_key() {
  if (!generator_) return;
  Field& key = field_by_name(generator_->field);
  if (!key.is_null()) return;
  const std::string sql = "SELECT GEN_ID(" + std::string(generator_->generator) + ", " +
                          std::to_string(generator_->increment) + ") FROM RDB$DATABASE";
  Statement& gen = *prepared_.prepare(sql).statement;
  gen.execute(transaction_.handle(), {});
  Row row;
  const bool got = gen.fetch(row);
  gen.close_cursor();
  if (got) write(key.column(), row[0]);
}

void Dataset::post_insert() {
  if (is_blank(statements_.insert)) throw DatabaseError(prefixed(kReadOnly));
  fill_generated_key();
  for (const auto& field : fields_)
    if (field->required() && field->is_null())
      throw DatabaseError(fill(kFieldRequired, {field->name()}));
  const std::size_t at = change_.insert_at();
  rows_->insert(at, change_.post_insert(insert_text()));
  current_ = at;
  eof_ = false;
}

void Dataset::post_edit() {
  if (is_blank(statements_.modify)) throw DatabaseError(prefixed(kReadOnly));
  (*rows_)[current_] = change_.post_edit(join_lines(statements_.modify), (*rows_)[current_]);
}

void Dataset::refresh_row() {
  CachedStatement& refresh = prepared_.prepare(join_lines(statements_.refresh));
  Row& row = (*rows_)[current_];
  prepared_.run(refresh, refresh.inputs(columns_, row, row), kFieldTooLong);
  Row stored;
  const bool found = refresh.statement->fetch(stored);
  refresh.statement->close_cursor();
  if (found) take_by_name(columns_, refresh.statement->columns(), stored, row);
}

}  // namespace db
