#pragma once

#include <string>

// The file this code was loaded from: the running program, or the library
// (the extension) it is linked into. Whatever sits beside the deliverable,
// database.txt and the report templates, is found from here.
std::string module_file();
