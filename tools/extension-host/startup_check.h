#pragma once

#include <cstdio>
#include <string>

// extension-host --check: what the extension needs before it serves, each
// looked at as a request would, one line per item on `out`: the library
// loads; database.txt beside it reads; both databases connect; the printers
// that the settings name (YAZICI_1 receipts, YAZICI_2 kitchen tickets) are
// CUPS queues that take jobs; both templates beside the library load; and
// the regional settings in effect, with a warning when the environment names
// a locale the machine lacks. Serves nothing. True when no item failed.
bool check_installation(const std::string& library, std::FILE* out);
