#include "startup/template_folder.h"

#include "startup/module_file.h"

namespace {

std::string& folder() {
  static std::string value = module_folder();
  return value;
}

}  // namespace

const std::string& template_folder() { return folder(); }

void set_template_folder(std::string value) { folder() = std::move(value); }
