#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/messages.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "platform/db/system_tables.h"
#include "platform/db/text_compare.h"
#include "platform/db/transaction.h"
#include "platform/locale/field_text.h"

namespace db {

namespace {

constexpr int kDefaultStringSize = 20;
constexpr std::string_view kOldPrefix = "OLD_";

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
      generator_(generator) {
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

void Dataset::release_handles() noexcept {
  close();
  rows_.clear();
  forget_all_prepared();
  refresh_after_post_.reset();
  if (enlisted_) connection_.delist(*this);
  enlisted_ = false;
}

void Dataset::forget_statements() noexcept {
  if (!active()) return release_handles();
  // The rows still come from the select's cursor: it goes at close.
  for (auto it = prepared_.begin(); it != prepared_.end();)
    it = it->first == select_text_ ? std::next(it) : prepared_.erase(it);
  all_prepared_ = false;
  forget_select_at_close_ = true;
}

// ---- statements ----

void Dataset::make_ready() {
  connection_.connect();
  transaction_.start();
}

Dataset::Prepared& Dataset::prepare(const std::string& text) {
  auto it = prepared_.find(text);
  if (it != prepared_.end()) return it->second;
  ParsedSql parsed = parse_placeholders(text);
  auto statement = std::make_unique<Statement>(connection_.client(), connection_.handle(),
                                               transaction_.handle(), parsed.text);
  if (!enlisted_) connection_.enlist(*this);
  enlisted_ = true;
  return prepared_[text] = Prepared{std::move(statement), std::move(parsed.names)};
}

Dataset::Prepared& Dataset::prepared_select() {
  if (is_blank(statements_.select)) throw DatabaseError(std::string(kEmptyQuery));
  const std::string text = join_lines(statements_.select);
  Prepared& p = prepare(text);
  if (select_text_ != text) {
    select_text_ = text;
    refresh_after_post_.reset();
  }
  return p;
}

void Dataset::prepare_all() {
  if (all_prepared_) return;
  prepared_select();
  if (!is_blank(statements_.insert)) prepare(insert_text());
  for (const auto* lines : {&statements_.modify, &statements_.remove, &statements_.refresh}) {
    if (!is_blank(*lines)) prepare(join_lines(*lines));
  }
  all_prepared_ = true;
}

std::string Dataset::insert_text() const { return executed_insert(join_lines(statements_.insert)); }

void Dataset::forget_prepared_select() {
  prepared_.erase(select_text_);
  select_text_.clear();
  all_prepared_ = false;
}

void Dataset::forget_all_prepared() {
  prepared_.clear();
  select_text_.clear();
  all_prepared_ = false;
}

void Dataset::set_statements(DatasetStatements statements) {
  close();
  forget_all_prepared();
  statements_ = std::move(statements);
}

void Dataset::set_select(std::vector<std::string> lines) {
  close();
  if (!select_text_.empty() && join_lines(lines) != select_text_) forget_prepared_select();
  statements_.select = std::move(lines);
}

Value Dataset::select_param(std::string_view, const Column&) const { return {}; }

void Dataset::execute(Prepared& p, const Row& inputs, std::string_view too_long) {
  try {
    p.statement->execute(transaction_.handle(), inputs);
  } catch (const ValueTooLong& e) {
    throw DatabaseError(fill(
        too_long, {p.names[e.place], std::to_string(e.bytes), std::to_string(kMaxValueBytes)}));
  }
}

Row Dataset::select_inputs(const Prepared& p) const {
  const std::vector<Column>& places = p.statement->places();
  Row row;
  for (std::size_t i = 0; i < places.size(); ++i)
    row.push_back(select_param(p.names[i], places[i]));
  return row;
}

// A place named like a column takes the row's value now, "OLD_" and a column
// the value as read; any other name is NULL.
Row Dataset::inputs(const Prepared& p, const Row& now, const Row& before) const {
  Row row;
  for (const std::string& name : p.names) {
    const bool old = name.size() > kOldPrefix.size() &&
                     same_text(std::string_view(name).substr(0, kOldPrefix.size()), kOldPrefix);
    const auto current = column_index(name);
    const auto as_read = old ? column_index(name.substr(kOldPrefix.size())) : std::nullopt;
    if (current)
      row.push_back(now[*current]);
    else if (as_read)
      row.push_back(before[*as_read]);
    else
      row.emplace_back();
  }
  return row;
}

void Dataset::run_select_text() {
  connection_.on_server([&] {
    make_ready();
    Prepared& p = prepared_select();
    execute(p, select_inputs(p), kParamTooLong);
    p.statement->close_cursor();
  });
}

// ---- open and close ----

std::optional<std::size_t> Dataset::column_index(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (same_text(columns_[i].name, name)) return i;
  return std::nullopt;
}

const Value* Dataset::stored_value(std::string_view column) const {
  const auto i = column_index(column);
  if (!i || current_ >= rows_.size()) return nullptr;
  return &rows_[current_][*i];
}

void Dataset::take_by_name(const std::vector<Column>& read, const Row& values, Row& row) const {
  for (std::size_t i = 0; i < read.size(); ++i)
    if (const auto column = column_index(read[i].name)) row[*column] = values[i];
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
    const auto column = column_index(field->name());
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
  Prepared& select = prepared_select();
  columns_ = select.statement->columns();
  if (!refresh_after_post_)
    refresh_after_post_ =
        !is_blank(statements_.refresh) && row_may_change_on_write(transaction_, columns_);
  execute(select, select_inputs(select), kParamTooLong);
  rows_.start(*select.statement);
  try {
    bind_fields();
    eof_ = !rows_.reach(0);
  } catch (...) {
    rows_.clear();
    if (!declared_fields_) drop_fields();
    throw;
  }
  current_ = 0;
  state_ = DatasetState::browse;
}

void Dataset::close() {
  if (!active()) return;
  cancel();
  rows_.clear();
  if (forget_select_at_close_) {
    forget_prepared_select();
    refresh_after_post_.reset();
    forget_select_at_close_ = false;
  }
  if (!declared_fields_) drop_fields();
  current_ = 0;
  eof_ = true;
  state_ = DatasetState::inactive;
}

// ---- the cursor ----

void Dataset::require_open() const {
  if (!active()) throw DatabaseError(prefixed(kDatasetClosed));
}

void Dataset::first() {
  require_open();
  connection_.on_server([&] {
    end_pending_change();
    current_ = 0;
    eof_ = !rows_.reach(0);
  });
}

void Dataset::next() {
  require_open();
  connection_.on_server([&] {
    end_pending_change();
    if (rows_.reach(current_ + 1)) {
      ++current_;
      eof_ = false;
    } else {
      eof_ = true;
    }
  });
}

void Dataset::fetch_all() {
  require_open();
  connection_.on_server([&] { rows_.fetch_all(); });
}

bool Dataset::locate(std::string_view column, std::string_view key) {
  require_open();
  const Field& by = field_by_name(column);
  const std::size_t at = by.column();
  const bool comparable = by.kind() != FieldKind::blob;
  const bool on_stored_row = state_ != DatasetState::insert && current_ < rows_.size();
  const std::size_t remembered = on_stored_row ? current_ : 0;
  first();
  return connection_.on_server([&] {
    for (std::size_t i = 0; rows_.reach(i); ++i) {
      if (comparable && matches(rows_[i][at], key)) {
        current_ = i;
        eof_ = false;
        return true;
      }
    }
    current_ = remembered;
    eof_ = rows_.size() == 0;
    return false;
  });
}

// ---- fields ----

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
  if (state_ == DatasetState::edit || state_ == DatasetState::insert) return pending_[column];
  // A closed or empty dataset has no row: its fields read NULL.
  if (current_ < rows_.size()) return rows_[current_][column];
  return kNull;
}

void Dataset::write(std::size_t column, Value v) {
  if (state_ != DatasetState::edit && state_ != DatasetState::insert)
    throw DatabaseError(prefixed(kNotEditing));
  pending_[column] = std::move(v);
  written_[column] = true;
}

// ---- changes ----

void Dataset::require_writable() const {
  require_open();
  if (read_only()) throw DatabaseError(prefixed(kReadOnly));
}

void Dataset::end_pending_change() {
  if (state_ != DatasetState::edit && state_ != DatasetState::insert) return;
  if (std::find(written_.begin(), written_.end(), true) != written_.end())
    post();
  else
    cancel();
}

void Dataset::edit() {
  require_writable();
  if (state_ != DatasetState::browse) return;
  if (rows_.size() == 0) return insert();
  before_edit();
  // Start from the row as stored now, so a value worked out from it (a
  // quantity stepped by one) builds on what others wrote since it was read.
  if (!is_blank(statements_.refresh)) connection_.on_server([&] { refresh_row(); });
  pending_ = rows_[current_];
  written_.assign(columns_.size(), false);
  state_ = DatasetState::edit;
}

void Dataset::begin_insert(std::size_t at) {
  pending_.assign(columns_.size(), Value{});
  written_.assign(columns_.size(), false);
  insert_at_ = at;
  state_ = DatasetState::insert;
}

void Dataset::insert() {
  require_writable();
  connection_.on_server([&] { end_pending_change(); });
  begin_insert(std::min(current_, rows_.size()));
}

void Dataset::append() {
  require_writable();
  connection_.on_server([&] {
    end_pending_change();
    rows_.fetch_all();
  });
  begin_insert(rows_.size());
}

void Dataset::cancel() {
  if (state_ != DatasetState::edit && state_ != DatasetState::insert) return;
  pending_.clear();
  written_.clear();
  state_ = DatasetState::browse;
}

void Dataset::post() {
  connection_.on_server([&] { post_change(); });
}

void Dataset::post_change() {
  if (state_ == DatasetState::insert)
    post_insert();
  else if (state_ == DatasetState::edit)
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
  Statement& gen = *prepare(sql).statement;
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
  Prepared& p = prepare(insert_text());
  execute(p, inputs(p, pending_, pending_), kFieldTooLong);
  if (p.statement->is_singleton())
    take_by_name(p.statement->columns(), p.statement->returned(), pending_);
  rows_.insert(insert_at_, std::move(pending_));
  current_ = insert_at_;
  eof_ = false;
  cancel();
}

// Only the columns this edit wrote go back: the rest of the row may have
// been changed by others since it was read.
void Dataset::post_edit() {
  if (is_blank(statements_.modify)) throw DatabaseError(prefixed(kReadOnly));
  const std::string update = restrict_update(join_lines(statements_.modify), [&](auto column) {
    const auto i = column_index(column);
    return i && written_[*i];
  });
  if (!update.empty()) {
    Prepared& p = prepare(update);
    execute(p, inputs(p, pending_, rows_[current_]), kFieldTooLong);
  }
  rows_[current_] = std::move(pending_);
  cancel();
}

void Dataset::refresh_row() {
  Prepared& p = prepare(join_lines(statements_.refresh));
  Row& row = rows_[current_];
  execute(p, inputs(p, row, row), kFieldTooLong);
  Row stored;
  const bool found = p.statement->fetch(stored);
  p.statement->close_cursor();
  if (found) take_by_name(p.statement->columns(), stored, row);
}

}  // namespace db
