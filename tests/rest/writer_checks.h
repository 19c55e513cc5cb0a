#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/locale/date_time.h"
#include "tests/rest/service_fixture.h"
#include "tests/support/second_attachment.h"

namespace rest_test {

// What the main database holds, as another program of the installation reads
// it: the writers' tests check every step there, not through the service.
class StoredRows {
 public:
  explicit StoredRows(const std::string& main_path) : other_(main_path) {}

  // Field text of the first column of the first row; "" when there is none.
  std::string value(std::string_view select) { return other_.read(select); }
  std::string line(int sn, std::string_view column);   // of T_STOK_HAREKET
  std::string table(int id, std::string_view column);  // of T_MASA
  // Several columns (or expressions) of a line, joined by "|".
  std::string line_row(int sn, std::initializer_list<std::string_view> columns);
  // True when `where` (a FROM clause ending in a timestamp column) picks a
  // row whose column lies between the two clock readings.
  bool stamped_between(std::string_view where, const locale::DateTime& from,
                       const locale::DateTime& to);

  // Every row of the table, every column as text, one row to a line in the
  // order of its first column: two readings differ when anything was written.
  std::string all_rows(std::string_view table);

  SecondAttachment& other() { return other_; }

 private:
  SecondAttachment other_;
};

// A line of bill 1 for a tea (15 a glass) with the kitchen note "eski",
// committed by another program; `miktar` is SQL ("2.5", "NULL").
void add_line(const Service& service, int sn, std::string_view miktar);

// The body with its "%" replaced by the line number.
std::string with_sn(std::string_view body, int sn);
// The message as the error page shows it: a paragraph, its quotes escaped.
std::string on_error_page(std::string_view message);
// Status 500 with the message on the error page (HTML-escaped as it shows there).
void expect_failure(const Reply& reply, std::string_view message, std::string_view what);
// Each body fails with its message and leaves no pending change behind.
struct Failure {
  std::string_view body, message;
};
void expect_each_fails(const Service& service, std::string_view method, std::string_view path,
                       std::span<const Failure> cases);
// No dataset of s_DM is left editing or inserting.
void expect_no_pending_change(std::string_view what);

// The reading cut to whole seconds, as a time written through its regional
// text is stored.
locale::DateTime whole_seconds(const locale::DateTime& t);

}  // namespace rest_test
