#include "startup/template_folder.h"

#include <filesystem>

#include "startup/module_file.h"

namespace {

std::string& folder() {
  static std::string value = std::filesystem::path(module_file()).parent_path().string();
  return value;
}

}  // namespace

const std::string& template_folder() { return folder(); }

void set_template_folder(std::string value) { folder() = std::move(value); }
