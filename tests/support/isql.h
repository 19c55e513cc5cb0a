#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Runs isql-fb with args, script on its standard input, in a process of its
// own as another program of the installation would; gives its output.
// Throws std::runtime_error with that output when isql fails.
std::string run_isql(const std::vector<std::string>& args, std::string_view script);

// One row as isql-fb lists it: column name -> value text ("<null>" for NULL,
// doubles as "55.50000000000000").
using IsqlRow = std::map<std::string, std::string>;

// The rows of a select, read by isql-fb in a process of its own, as another
// program of the installation would. REQUIRES: this process holds no
// attachment to the file (the embedded engine keeps it to one process).
// Throws std::runtime_error with isql's output when the select fails.
std::vector<IsqlRow> isql_select(const std::string& database, std::string_view select);
