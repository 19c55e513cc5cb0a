#pragma once

#include <string>

namespace report {

// Sends a PDF file to the CUPS queue named `printer` as one job and returns
// the job's id. Throws ReportError when CUPS cannot be reached, does not have
// the queue, or refuses the job, saying which.
int print_file(const std::string& printer, const std::string& path, const std::string& title);

}  // namespace report
