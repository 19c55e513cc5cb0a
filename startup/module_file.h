#pragma once

#include <string>
#include <string_view>

// The file this code was loaded from: the running program, or the library
// (the extension) it is linked into. Whatever sits beside the deliverable,
// database.txt and the report templates, is found from here.
std::string module_file();

// The file called name in the folder of file ("/opt/pos/s_TavrinREST",
// "database.txt" gives "/opt/pos/database.txt"); a file without a folder
// gives name alone.
std::string file_beside(const std::string& file, std::string_view name);

// The folder of module_file(), without a closing separator.
std::string module_folder();
