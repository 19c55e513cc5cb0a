#pragma once

#include <string>
#include <string_view>

// A new, empty folder of this process's own in the temporary folder ($TMPDIR,
// else /tmp), named prefix and six random characters; the caller removes it.
// Throws std::runtime_error when it cannot be made.
std::string make_temporary_folder(std::string_view prefix);
