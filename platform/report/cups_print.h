#pragma once

#include <string>

namespace report {

// Sends a PDF file to the CUPS queue named `printer` as one job and returns
// the job's id. Throws ReportError when CUPS cannot be reached, does not have
// the queue, or refuses the job, saying which.
int print_file(const std::string& printer, const std::string& path, const std::string& title);

// Whether the queue named `printer` would take a job now: returns "" when it
// does and prints, or a note when it takes jobs but holds them (stopped).
// Throws ReportError, as print_file does, when CUPS cannot be reached or has
// no such queue, and when the queue refuses jobs, with CUPS's reason.
std::string queue_state(const std::string& printer);

}  // namespace report
