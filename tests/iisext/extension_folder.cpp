#include "tests/iisext/extension_folder.h"

#include <filesystem>
#include <fstream>

ExtensionFolder::ExtensionFolder(bool with_database_list)
    : library_(database_.folder() + "/TavrinsrvRESTDLL.so") {
  std::filesystem::copy_file(TAVRIN_EXTENSION, library_);
  if (with_database_list)
    std::ofstream(database_.folder() + "/database.txt")
        << database_.main_path() << "\n" << database_.settings_path() << "\n";
}
