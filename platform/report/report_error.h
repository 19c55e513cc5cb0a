#pragma once

#include <stdexcept>

namespace report {

// Every failure of loading, preparing or printing a report; what() is the
// user's text.
struct ReportError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace report
