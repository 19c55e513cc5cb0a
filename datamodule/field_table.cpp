#include "datamodule/field_table.h"

FieldTable::FieldTable(std::string_view dataset, std::string_view origin_table,
                       std::span<const DeclaredColumn> columns) {
  for (const DeclaredColumn& c : columns) {
    std::string_view name = texts_.emplace_back(std::string(dataset) + std::string(c.column));
    std::string_view origin;
    if (!origin_table.empty())
      origin = texts_.emplace_back(std::string(origin_table) + "." + std::string(c.column));
    defs_.push_back({name, c.column, c.kind, c.size, origin, c.key, c.key});
  }
}
