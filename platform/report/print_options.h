#pragma once

#include <string>

namespace report {

struct PrintOptions {
  std::string printer;      // the CUPS queue's name
  bool show_dialog = true;  // kept for the callers; no print dialog exists here
};

}  // namespace report
