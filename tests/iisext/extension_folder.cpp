#include "tests/iisext/extension_folder.h"

#include <filesystem>
#include <fstream>

ExtensionFolder::ExtensionFolder() : library_(database_.folder() + "/TavrinsrvRESTDLL.so") {
  std::filesystem::copy_file(TAVRIN_EXTENSION, library_);
  for (const char* name : {"mutfakfisi.fr3", "adisyonfisi.fr3"})
    std::filesystem::copy_file(std::string(TAVRIN_TEMPLATES) + "/" + name,
                               database_.folder() + "/" + name);
  write_database_list(database_.main_path(), database_.settings_path());
}

void ExtensionFolder::write_database_list(const std::string& main,
                                          const std::string& settings) const {
  std::ofstream(database_.folder() + "/database.txt") << main << "\n" << settings << "\n";
}
