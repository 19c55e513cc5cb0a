#pragma once

#include <string>

// The folder the ticket and receipt templates are read from, without a
// closing separator. By default the folder of the deliverable this code is
// built into: the program's for the standalone server, the library's for the
// extension. A host may set another before it serves the first request; not
// to be changed while requests run.
const std::string& template_folder();
void set_template_folder(std::string folder);
