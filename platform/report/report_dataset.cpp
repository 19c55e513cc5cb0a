#include "platform/report/report_dataset.h"

#include "platform/report/messages.h"
#include "platform/report/report_error.h"

namespace report {

ReportDataset::ReportDataset(std::string user_name) : user_name_(std::move(user_name)) {}

void ReportDataset::set_data_set(std::unique_ptr<RowSource> source, RowScope scope) {
  source_ = std::move(source);
  scope_ = scope;
  passed_current_ = false;
}

RowSource& ReportDataset::source() const {
  if (!source_) throw ReportError(fill(kDatasetNotBound, {user_name_}));
  return *source_;
}

void ReportDataset::first() {
  RowSource& rows = source();
  passed_current_ = false;
  if (scope_ == RowScope::all_rows) rows.first();
}

void ReportDataset::next() {
  RowSource& rows = source();
  if (scope_ == RowScope::all_rows)
    rows.next();
  else
    passed_current_ = true;
}

bool ReportDataset::eof() const {
  const RowSource& rows = source();
  switch (scope_) {
    case RowScope::all_rows: return rows.eof();
    case RowScope::current_row: return passed_current_ || rows.eof();
    case RowScope::no_row: return true;
  }
  return true;
}

std::string ReportDataset::field_text(std::string_view name) const {
  return eof() ? std::string() : source_->field_text(name);
}

std::optional<double> ReportDataset::field_number(std::string_view name) const {
  return eof() ? std::nullopt : source_->field_number(name);
}

}  // namespace report
