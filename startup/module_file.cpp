#include "startup/module_file.h"

#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>

namespace {

struct Search {
  std::uintptr_t address = 0;
  std::string file;
  bool found = false;
};

int look_in(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<Search*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && search->address >= start &&
        search->address < start + segment.p_memsz) {
      search->file = info->dlpi_name;
      search->found = true;
      return 1;
    }
  }
  return 0;
}

}  // namespace

std::string module_file() {
  Search search;
  search.address = reinterpret_cast<std::uintptr_t>(&module_file);
  dl_iterate_phdr(look_in, &search);
  // The program itself has no name in the list; the kernel knows its path.
  if (search.found && !search.file.empty()) return search.file;
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return std::string(path, n > 0 ? n : 0);
}

std::string file_beside(const std::string& file, std::string_view name) {
  return file.substr(0, file.rfind('/') + 1).append(name);
}

std::string module_folder() { return std::filesystem::path(module_file()).parent_path().string(); }
