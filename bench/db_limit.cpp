// bench-db-limit DATABASE SECONDS [LISTING]: the database's own ceiling for
// the listings, or for the one named. One attachment, each select prepared
// once, then executed, fetched and turned into the same JSON in a loop for
// SECONDS, with nothing of ours between: the ISC API and a minimal writer.
// Prints per listing "NAME listings/s body-bytes".

#include <ibase.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const ISC_STATUS* status, const char* what) {
  char text[512];
  const ISC_STATUS* s = status;
  std::fprintf(stderr, "bench-db-limit: %s\n", what);
  while (fb_interpret(text, sizeof text, &s) != 0) std::fprintf(stderr, "  %s\n", text);
  std::exit(1);
}

void check(const ISC_STATUS* status, const char* what) {
  if (status[0] == 1 && status[1] != 0) fail(status, what);
}

enum class Text { plain, amount };
struct Key {
  const char* column;
  Text text;
};

struct Listing {
  const char* name;
  const char* sql;  // as the data module runs it
  std::vector<Key> keys;
};

// Turkish regional settings, as the service runs here.
constexpr char kDecimal = ',';
constexpr char kGroup = '.';

void escaped(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '"' || c == '\\' || c == '/') out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    unsigned code = 0;
    int extra = 0;
    if (c >= 0xE0)
      code = c & 0x0F, extra = 2;
    else
      code = c & 0x1F, extra = 1;
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = code << 6 | (text[i + k] & 0x3F);
    i += 1 + extra;
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
  }
  out += '"';
}

void amount(std::string& out, double v) {
  char digits[64];
  const int n = std::snprintf(digits, sizeof digits, "%.2f", v < 0 ? -v : v);
  const int whole = n - 3;
  if (v < 0) out += '-';
  for (int i = 0; i < whole; ++i) {
    if (i > 0 && (whole - i) % 3 == 0) out += kGroup;
    out += digits[i];
  }
  out += kDecimal;
  out.append(digits + whole + 1, 2);
  out += "\xE2\x82\xBA";  // the lira sign, escaped by the caller
}

// The column's value as the listing sends it, unescaped.
void field_text(std::string& value, const XSQLVAR& v, Text text) {
  value.clear();
  if ((v.sqltype & 1) && *v.sqlind < 0) {
    if (text == Text::amount) amount(value, 0);
    return;
  }
  char buf[64];
  switch (v.sqltype & ~1) {
    case SQL_VARYING: {
      short length;
      std::memcpy(&length, v.sqldata, sizeof length);
      value.assign(v.sqldata + sizeof length, length);
      return;
    }
    case SQL_TEXT: value.assign(v.sqldata, v.sqllen); return;
    case SQL_SHORT: {
      short n;
      std::memcpy(&n, v.sqldata, sizeof n);
      value = std::to_string(n);
      return;
    }
    case SQL_LONG: {
      ISC_LONG n;
      std::memcpy(&n, v.sqldata, sizeof n);
      value = std::to_string(n);
      return;
    }
    case SQL_DOUBLE: {
      double d;
      std::memcpy(&d, v.sqldata, sizeof d);
      if (text == Text::amount) return amount(value, d);
      std::snprintf(buf, sizeof buf, "%.15g", d);
      value = buf;
      for (char& c : value)
        if (c == '.') c = kDecimal;
      return;
    }
  }
}

class Select {
 public:
  Select(isc_db_handle* db, isc_tr_handle* tr, const Listing& listing)
      : tr_(tr), listing_(listing) {
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, db, &stmt_);
    check(status, "allocate");
    out_ = allocate(1);
    isc_dsql_prepare(status, tr, &stmt_, 0, listing.sql, 3, out_);
    check(status, listing.sql);
    if (out_->sqld > out_->sqln) {
      const short n = out_->sqld;
      std::free(out_);
      out_ = allocate(n);
      isc_dsql_describe(status, &stmt_, 3, out_);
      check(status, "describe");
    }
    buffers_.resize(out_->sqld);
    nulls_.resize(out_->sqld);
    for (short i = 0; i < out_->sqld; ++i) {
      XSQLVAR& v = out_->sqlvar[i];
      buffers_[i].resize(v.sqllen + sizeof(short));
      v.sqldata = buffers_[i].data();
      v.sqlind = &nulls_[i];
      v.sqltype |= 1;
    }
    for (const Key& key : listing.keys) {
      short at = -1;
      for (short i = 0; i < out_->sqld; ++i)
        if (std::string_view(out_->sqlvar[i].sqlname, out_->sqlvar[i].sqlname_length) == key.column)
          at = i;
      if (at < 0) {
        std::fprintf(stderr, "bench-db-limit: %s has no column %s\n", listing.name, key.column);
        std::exit(1);
      }
      columns_.push_back(at);
    }
  }
  ~Select() {
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &stmt_, DSQL_drop);
    std::free(out_);
  }

  // One listing: the select afresh, every row into the body.
  void run(std::string& body) {
    ISC_STATUS_ARRAY status;
    isc_dsql_execute(status, tr_, &stmt_, 3, nullptr);
    check(status, "execute");
    body.clear();
    body += '[';
    bool first = true;
    while (isc_dsql_fetch(status, &stmt_, 3, out_) == 0) {
      if (!first) body += ',';
      first = false;
      body += '{';
      for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (k > 0) body += ',';
        escaped(body, listing_.keys[k].column);
        body += ':';
        field_text(value_, out_->sqlvar[columns_[k]], listing_.keys[k].text);
        escaped(body, value_);
      }
      body += '}';
    }
    if (status[1] != 0 && status[1] != isc_sqlerr) check(status, "fetch");
    body += ']';
    isc_dsql_free_statement(status, &stmt_, DSQL_close);
  }

 private:
  static XSQLDA* allocate(short n) {
    auto* sqlda = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = n;
    return sqlda;
  }

  isc_tr_handle* tr_;
  const Listing& listing_;
  isc_stmt_handle stmt_ = 0;
  XSQLDA* out_ = nullptr;
  std::vector<std::vector<char>> buffers_;
  std::vector<short> nulls_;
  std::vector<short> columns_;
  std::string value_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: bench-db-limit DATABASE SECONDS [LISTING]\n");
    return 2;
  }
  const double seconds = std::atof(argv[2]);
  const std::vector<Listing> listings = {
      {"Masa",
       "SELECT * FROM T_MASA ORDER BY MASA_ID",
       {{"MASA_ID", Text::plain},
        {"MASA_ADI", Text::plain},
        {"ACIK_KAPALI", Text::plain},
        {"TUTAR", Text::amount}}},
      {"Stok",
       "select * from T_STOK\nORDER BY SIRA_NO",
       {{"STOK_ID", Text::plain},
        {"STOK_KODU", Text::plain},
        {"STOK_ADI", Text::plain},
        {"SATIS_FIYATI", Text::amount},
        {"GRUBU_ID", Text::plain}}},
      {"AdisyonHareket",
       "SELECT * FROM T_STOK_HAREKET\nWHERE\nACIK_KAPALI = 2\nAND\nIPTAL_ID=1\nORDER BY SN",
       {{"SN", Text::plain},
        {"ADISYON_ID", Text::plain},
        {"MIKTAR", Text::plain},
        {"STOK_ID", Text::plain},
        {"STOK_KODU", Text::plain},
        {"STOK_ADI", Text::plain},
        {"SATIS_FIYATI", Text::amount},
        {"MUTFAK_ACIKLAMA", Text::plain},
        {"IPTAL_ID", Text::plain},
        {"GARSON", Text::plain}}},
  };

  // As the data module attaches: SYSDBA, charset NONE, read committed with
  // record versions, no waiting.
  std::string dpb(1, isc_dpb_version1);
  for (auto [tag, value] :
       {std::pair{isc_dpb_user_name, "SYSDBA"}, {isc_dpb_password, "pinecrest"}}) {
    dpb += static_cast<char>(tag);
    dpb += static_cast<char>(std::strlen(value));
    dpb += value;
  }
  ISC_STATUS_ARRAY status;
  isc_db_handle db = 0;
  isc_attach_database(status, 0, argv[1], &db, static_cast<short>(dpb.size()), dpb.data());
  check(status, "attach");
  const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                      isc_tpb_nowait};
  isc_tr_handle tr = 0;
  isc_start_transaction(status, &tr, 1, &db, sizeof tpb, tpb);
  check(status, "start transaction");

  std::string body;
  const std::string_view only = argc == 4 ? argv[3] : "";
  for (const Listing& listing : listings) {
    if (!only.empty() && listing.name != only) continue;
    Select select(&db, &tr, listing);
    select.run(body);  // warm: pages in the cache, as after the service's first request
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double>(seconds);
    long count = 0;
    std::chrono::steady_clock::time_point now;
    do {
      select.run(body);
      ++count;
      now = std::chrono::steady_clock::now();
    } while (now < until);
    const double elapsed = std::chrono::duration<double>(now - start).count();
    std::printf("%s %.1f %zu\n", listing.name, count / elapsed, body.size());
  }
  isc_commit_transaction(status, &tr);
  isc_detach_database(status, &db);
  return 0;
}
