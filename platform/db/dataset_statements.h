#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

// A dataset's statement texts, each as its lines; a blank one is not used.
struct DatasetStatements {
  std::vector<std::string> select, insert, modify, remove, refresh;
};

// A key filled from a database generator when a new row is posted with it
// NULL. The texts are the declaration's and must outlive the dataset.
struct GeneratorField {
  std::string_view field, generator;
  int increment = 1;
};

}  // namespace db
