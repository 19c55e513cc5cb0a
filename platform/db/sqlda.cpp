#include "platform/db/sqlda.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/db/civil_date.h"
#include "platform/db/messages.h"
#include "platform/locale/text_codec.h"

namespace db {

namespace {

// ISC dates count days from 17 Nov 1858.
constexpr long kIscEpoch = -40587;  // from 1 Jan 1970

locale::DateTime from_isc(ISC_DATE date, ISC_TIME time) {
  return from_day_number(date + kIscEpoch, static_cast<long>(time));
}

ISC_TIMESTAMP to_isc(const locale::DateTime& v) {
  ISC_TIMESTAMP ts;
  ts.timestamp_date = static_cast<ISC_DATE>(day_number(v) - kIscEpoch);
  ts.timestamp_time = static_cast<ISC_TIME>(ticks_of_day(v));
  return ts;
}

template <class T>
T load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

Value scaled(std::int64_t v, short scale) {
  if (scale == 0) return v;
  double divisor = 1;
  for (short i = scale; i < 0; ++i) divisor *= 10;
  return static_cast<double>(v) / divisor;
}

std::string text_value(std::string bytes, const Column& c) {
  if (is_binary(c)) return bytes;
  // CHAR values come padded to their length; the field text has no blanks after.
  if (c.type == SQL_TEXT) bytes.erase(bytes.find_last_not_of(' ') + 1);
  return locale::from_database(std::move(bytes));
}

}  // namespace

Sqlda::Sqlda() { allocate(8); }

void Sqlda::allocate(short room) {
  const std::size_t size = XSQLDA_LENGTH(room);
  sqlda_.reset(static_cast<XSQLDA*>(::operator new(size)));
  std::memset(sqlda_.get(), 0, size);
  sqlda_->version = SQLDA_VERSION1;
  sqlda_->sqln = room;
}

void Sqlda::make_room() { allocate(sqlda_->sqld); }

std::vector<Column> Sqlda::describe() const {
  std::vector<Column> columns;
  for (short i = 0; i < sqlda_->sqld; ++i) {
    const XSQLVAR& v = sqlda_->sqlvar[i];
    columns.push_back({std::string(v.aliasname, v.aliasname_length),
                       std::string(v.relname, v.relname_length),
                       std::string(v.sqlname, v.sqlname_length), static_cast<short>(v.sqltype & ~1),
                       v.sqlsubtype, v.sqlscale, v.sqllen});
  }
  return columns;
}

void Sqlda::attach_buffers() {
  const short count = sqlda_->sqld;
  data_.assign(count, {});
  nulls_.assign(count, 0);
  for (short i = 0; i < count; ++i) {
    XSQLVAR& v = sqlda_->sqlvar[i];
    const bool varying = (v.sqltype & ~1) == SQL_VARYING;
    data_[i].resize(v.sqllen + (varying ? sizeof(short) : 0));
    v.sqldata = data_[i].data();
    v.sqltype |= 1;
    v.sqlind = &nulls_[i];
  }
}

Value Sqlda::read(int i, const Column& c) const {
  const XSQLVAR& v = sqlda_->sqlvar[i];
  if (*v.sqlind < 0) return {};
  const char* p = v.sqldata;
  switch (c.type) {
    case SQL_TEXT: return text_value(std::string(p, v.sqllen), c);
    case SQL_VARYING: return text_value(std::string(p + sizeof(short), load<short>(p)), c);
    case SQL_SHORT: return scaled(load<short>(p), c.scale);
    case SQL_LONG: return scaled(load<ISC_LONG>(p), c.scale);
    case SQL_INT64: return scaled(load<ISC_INT64>(p), c.scale);
    case SQL_FLOAT: return static_cast<double>(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_TIMESTAMP: {
      const auto ts = load<ISC_TIMESTAMP>(p);
      return from_isc(ts.timestamp_date, ts.timestamp_time);
    }
    case SQL_TYPE_DATE: return from_isc(load<ISC_DATE>(p), 0);
    // A time of day stands on the date-time zero's day.
    case SQL_TYPE_TIME:
      return from_day_number(day_number(locale::DateTime::zero()), load<ISC_TIME>(p));
    case SQL_BOOLEAN: return std::string(load<FB_BOOLEAN>(p) != 0 ? "True" : "False");
    case SQL_BLOB:
    case SQL_ARRAY: return std::string();
  }
  return {};  // a type no field here holds
}

ISC_QUAD Sqlda::blob_id(int i) const { return load<ISC_QUAD>(sqlda_->sqlvar[i].sqldata); }

void Sqlda::bind(int i, const Value& value, const Column& place) {
  if (data_.size() != static_cast<std::size_t>(sqlda_->sqld)) {
    data_.assign(sqlda_->sqld, {});
    nulls_.assign(sqlda_->sqld, 0);
  }
  XSQLVAR& v = sqlda_->sqlvar[i];
  std::vector<char>& data = data_[i];
  auto store = [&](short type, const void* bytes, std::size_t size) {
    data.assign(static_cast<const char*>(bytes), static_cast<const char*>(bytes) + size);
    if (data.empty()) data.resize(1);  // the client wants a buffer even for no bytes
    v.sqltype = static_cast<short>(type | 1);
    v.sqlsubtype = 0;
    v.sqlscale = 0;
    v.sqllen = static_cast<short>(size);
    nulls_[i] = 0;
  };
  if (const auto* n = std::get_if<std::int64_t>(&value)) {
    store(SQL_INT64, n, sizeof *n);
  } else if (const auto* d = std::get_if<double>(&value)) {
    store(SQL_DOUBLE, d, sizeof *d);
  } else if (const auto* t = std::get_if<locale::DateTime>(&value)) {
    const ISC_TIMESTAMP ts = to_isc(*t);
    store(SQL_TIMESTAMP, &ts, sizeof ts);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    // Charset NONE on our side: the server takes the bytes as the column's.
    const std::string bytes = is_binary(place) ? *s : locale::to_database(*s);
    // Cut to a short, the length would crash the client or pass another value.
    if (bytes.size() > kMaxValueBytes)
      throw ValueTooLong(static_cast<std::size_t>(i), bytes.size());
    store(SQL_TEXT, bytes.data(), bytes.size());
    v.sqlsubtype = is_binary(place) ? place.subtype : 0;
  } else {
    store(place.type, "", 0);
    data.resize(place.length + sizeof(short));
    v.sqllen = place.length;
    v.sqlscale = place.scale;
    v.sqlsubtype = place.subtype;
    nulls_[i] = -1;
  }
  v.sqldata = data.data();
  v.sqlind = &nulls_[i];
}

}  // namespace db
