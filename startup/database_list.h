#pragma once

#include <string>
#include <vector>

#include "platform/locale/regional_settings.h"

// The lines of database.txt: line 1 the main database, line 2 the settings
// database, further lines only listed. Each line is taken as written: no
// trimming, no comments. Without a byte-order mark the bytes are in the
// regional code set. Throws std::runtime_error when the file cannot be read.
std::vector<std::string> read_database_list(const std::string& path,
                                            const locale::RegionalSettings& regional);

// database.txt in the folder of the given file: the program's or the library's own.
std::string database_list_beside(const std::string& file);
