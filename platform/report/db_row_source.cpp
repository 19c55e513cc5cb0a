#include "platform/report/db_row_source.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace report {

void DbRowSource::first() { dataset_.first(); }

void DbRowSource::next() { dataset_.next(); }

bool DbRowSource::eof() const { return dataset_.eof(); }

std::string DbRowSource::field_text(std::string_view name) const {
  return dataset_.field_by_name(name).as_string();
}

std::optional<double> DbRowSource::field_number(std::string_view name) const {
  const db::Field& field = dataset_.field_by_name(name);
  if (field.is_null()) return std::nullopt;
  return field.as_float();
}

}  // namespace report
