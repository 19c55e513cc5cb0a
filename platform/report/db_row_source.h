#pragma once

#include "platform/report/row_source.h"

namespace db {
class Dataset;
}

namespace report {

// Binds a report dataset to a dataset of the database layer:
//   ds.set_data_set(std::make_unique<DbRowSource>(query), RowScope::all_rows);
// Borrows the dataset, which must outlive the binding; never opens or closes it.
class DbRowSource : public RowSource {
 public:
  explicit DbRowSource(db::Dataset& dataset) : dataset_(dataset) {}
  void first() override;
  void next() override;
  bool eof() const override;
  std::string field_text(std::string_view name) const override;
  std::optional<double> field_number(std::string_view name) const override;

 private:
  db::Dataset& dataset_;
};

}  // namespace report
