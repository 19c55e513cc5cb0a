#include "platform/db/statement.h"

#include "platform/db/fb_client.h"
#include "platform/db/messages.h"
#include "platform/locale/text_codec.h"

namespace db {

namespace {

constexpr unsigned short kDialect = 3;
constexpr ISC_STATUS kNoMoreRows = 100;
constexpr unsigned short kSegmentSize = 16384;

// One owner for an open blob: closed on every way out.
class OpenBlob {
 public:
  OpenBlob(const FbClient& fb, FbHandle* db, FbHandle* tr, ISC_QUAD id) : fb_(fb) {
    ISC_STATUS_ARRAY status;
    fb_.open_blob2(status, db, tr, &handle_, &id, 0, nullptr);
    check(fb_, status);
  }
  ~OpenBlob() {
    ISC_STATUS_ARRAY status;
    if (handle_ != 0) fb_.close_blob(status, &handle_);
  }
  OpenBlob(const OpenBlob&) = delete;
  OpenBlob& operator=(const OpenBlob&) = delete;

  std::string read_all() {
    std::string bytes;
    char segment[kSegmentSize];
    for (;;) {
      ISC_STATUS_ARRAY status;
      unsigned short got = 0;
      const ISC_STATUS result = fb_.get_segment(status, &handle_, &got, sizeof segment, segment);
      if (result == isc_segstr_eof) return bytes;
      // isc_segment: a segment longer than the buffer comes in parts.
      if (result != isc_segment) check(fb_, status);
      bytes.append(segment, got);
    }
  }

 private:
  const FbClient& fb_;
  FbHandle handle_ = 0;
};

}  // namespace

Statement::Statement(const FbClient& fb, ClientHandle& db, ClientHandle& tr, const std::string& sql)
    : fb_(fb), db_(&db.value) {
  ISC_STATUS_ARRAY status;
  fb_.dsql_allocate_statement(status, db_, &handle_);
  check(fb_, status);
  // A half-built object gets no destructor: drop before throwing.
  try {
    describe(&tr.value, sql);
  } catch (...) {
    drop();
    throw;
  }
}

void Statement::describe(FbHandle* tr, const std::string& sql) {
  ISC_STATUS_ARRAY status;
  // Charset NONE: literals in the text go as the bytes of the databases' code set.
  const std::string text = locale::to_database(sql);
  fb_.dsql_prepare(status, tr, &handle_, static_cast<unsigned short>(text.size()), text.c_str(),
                   kDialect, out_.get());
  check(fb_, status);
  if (!out_.has_room()) describe_into(out_, fb_.dsql_describe);
  columns_ = out_.describe();
  out_.attach_buffers();
  describe_into(in_, fb_.dsql_describe_bind);
  places_ = in_.describe();

  const char item = isc_info_sql_stmt_type;
  char info[16];
  fb_.dsql_sql_info(status, &handle_, 1, &item, sizeof info, info);
  check(fb_, status);
  // Reply: the item, a two-byte length, then the type in that many bytes.
  select_ = info[0] == isc_info_sql_stmt_type &&
            (info[3] == isc_info_sql_stmt_select || info[3] == isc_info_sql_stmt_select_for_upd);
}

void Statement::describe_into(Sqlda& sqlda, const ClientCall<decltype(isc_dsql_describe)>& call) {
  ISC_STATUS_ARRAY status;
  // A first try with too little room says how much is needed.
  do {
    if (!sqlda.has_room()) sqlda.make_room();
    call(status, &handle_, kDialect, sqlda.get());
    check(fb_, status);
  } while (!sqlda.has_room());
}

void Statement::execute(ClientHandle& tr, const Row& inputs) {
  close_cursor();
  tr_ = &tr.value;
  for (std::size_t i = 0; i < places_.size(); ++i)
    in_.bind(static_cast<int>(i), i < inputs.size() ? inputs[i] : Value{}, places_[i]);
  returned_.clear();
  XSQLDA* in = places_.empty() ? nullptr : in_.get();
  ISC_STATUS_ARRAY status;
  // A singleton has no cursor to fetch from: its row comes with the execute.
  if (is_singleton()) {
    fb_.dsql_execute2(status, tr_, &handle_, kDialect, in, out_.get());
    check(fb_, status);
    returned_ = read_output();
    return;
  }
  fb_.dsql_execute(status, tr_, &handle_, kDialect, in);
  check(fb_, status);
  cursor_open_ = select_;
}

bool Statement::fetch(Row& row) {
  ISC_STATUS_ARRAY status;
  const ISC_STATUS result = fb_.dsql_fetch(status, &handle_, kDialect, out_.get());
  if (result == kNoMoreRows) return false;
  check(fb_, status);
  row = read_output();
  return true;
}

Row Statement::read_output() const {
  Row row(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int at = static_cast<int>(i);
    row[i] = out_.read(at, columns_[i]);
    // A blob id may not outlive the cursor (list() makes temporary ones): read it now.
    if (is_text_blob(columns_[i]) && !is_null(row[i]))
      row[i] = locale::from_database(OpenBlob(fb_, db_, tr_, out_.blob_id(at)).read_all());
  }
  return row;
}

void Statement::close_cursor() noexcept {
  if (!cursor_open_) return;
  cursor_open_ = false;
  ISC_STATUS_ARRAY status;
  fb_.dsql_free_statement(status, &handle_, DSQL_close);
}

void Statement::drop() noexcept {  // a failed drop has no one left to tell
  ISC_STATUS_ARRAY status;
  if (handle_ != 0) fb_.dsql_free_statement(status, &handle_, DSQL_drop);
  handle_ = 0;
}

}  // namespace db
