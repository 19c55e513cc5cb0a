#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/db/dataset_statements.h"

// The insert, modify, delete and refresh statements of an editable dataset over one
// table, line by line as the dataset editor writes them for these columns, keyed by
// `key`; the select is the dataset's own.
db::DatasetStatements row_statements(std::vector<std::string> select, std::string_view table,
                                     std::string_view key,
                                     std::span<const std::string_view> columns);
