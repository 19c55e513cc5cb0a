#pragma once

#include <string>
#include <vector>

#include "platform/report/prepared_page.h"

namespace report {

// Draws prepared pages into a PDF file, one PDF page each at its own size.
// Throws ReportError when the file cannot be written.
void write_pdf(const std::vector<PreparedPage>& pages, const std::string& path);

}  // namespace report
