#include "tests/rest/writer_checks.h"

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datamodule/u_s_DM.h"

namespace rest_test {
namespace {

std::string literal(const locale::DateTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "'%04d-%02d-%02d %02d:%02d:%02d.%04d'", t.year(), t.month(),
                t.day(), t.hour(), t.minute(), t.second(), t.fraction());
  return text;
}

}  // namespace

std::string StoredRows::line(int sn, std::string_view column) {
  return value("SELECT " + std::string(column) +
               " FROM T_STOK_HAREKET WHERE SN = " + std::to_string(sn));
}

std::string StoredRows::line_row(int sn, std::initializer_list<std::string_view> columns) {
  std::string row;
  const char* separator = "";
  for (std::string_view column : columns) {
    row += separator + line(sn, column);
    separator = "|";
  }
  return row;
}

std::string StoredRows::table(int id, std::string_view column) {
  return value("SELECT " + std::string(column) +
               " FROM T_MASA WHERE MASA_ID = " + std::to_string(id));
}

std::string StoredRows::all_rows(std::string_view table) {
  const std::string name(table);
  const std::string columns = value(
      "SELECT LIST(C, ',') FROM (SELECT TRIM(RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS "
      "WHERE RDB$RELATION_NAME = '" +
      name + "' ORDER BY RDB$FIELD_POSITION)");
  std::string row;  // the columns as one text, '~' for NULL
  for (std::size_t from = 0;;) {
    const std::size_t comma = columns.find(',', from);
    row += (row.empty() ? "" : " || '|' || ") + std::string("COALESCE(CAST(") +
           columns.substr(from, comma - from) + " AS VARCHAR(200)), '~')";
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  const std::string first = columns.substr(0, columns.find(','));
  return value("SELECT LIST(R, ASCII_CHAR(10)) FROM (SELECT " + row + " AS R FROM " + name +
               " ORDER BY " + first + ")");
}

bool StoredRows::stamped_between(std::string_view where, const locale::DateTime& from,
                                 const locale::DateTime& to) {
  return value("SELECT 1 FROM " + std::string(where) + " BETWEEN " + literal(from) + " AND " +
               literal(to)) == "1";
}

void add_line(const Service& service, int sn, std::string_view miktar) {
  const std::string key = std::to_string(sn);
  service.execute_main(
      "INSERT INTO T_STOK_HAREKET (SN, STOK_ID, ADISYON_ID, GARSON, MUTFAK_ACIKLAMA) "
      "VALUES (" +
      key + ", 15, 1, 'Ali', 'eski')");
  // After the insert: the database gives a new line a quantity of its own.
  service.execute_main("UPDATE T_STOK_HAREKET SET MIKTAR = " + std::string(miktar) +
                       " WHERE SN = " + key);
}

std::string with_sn(std::string_view body, int sn) {
  std::string text(body);
  if (const auto at = text.find('%'); at != std::string::npos)
    text.replace(at, 1, std::to_string(sn));
  return text;
}

std::string on_error_page(std::string_view message) {
  std::string out = "<p>";
  for (char c : message) out += c == '\'' ? std::string("&#39;") : std::string(1, c);
  return out + "</p>";
}

void expect_failure(const Reply& reply, std::string_view message, std::string_view what) {
  EXPECT_EQ(500, reply.status) << what;
  EXPECT_THAT(reply.body, testing::HasSubstr(message)) << what;
}

void expect_no_pending_change(std::string_view what) {
  for (const db::Dataset* d : {&s_DM->Q_Masa, &s_DM->Q_Adisyon, &s_DM->Q_AdisyonHareket}) {
    EXPECT_THAT(d->state(), testing::AnyOf(db::DatasetState::inactive, db::DatasetState::browse))
        << d->name() << " after " << what;
  }
}

void expect_each_fails(const Service& service, std::string_view method, std::string_view path,
                       std::span<const Failure> cases) {
  for (const Failure& c : cases) {
    expect_failure(service.send(method, path, c.body), c.message, c.body);
    expect_no_pending_change(c.body);
  }
}

locale::DateTime whole_seconds(const locale::DateTime& t) {
  return {t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace rest_test
