#include "tests/standalone/form_fixture.h"

#include <FL/Fl.H>

#include <cstdio>
#include <fstream>

#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "tests/rest/service_fixture.h"

FormTest::FormTest()
    : context_(rest_test::test_context(locale::RegionalSettings::from_process_locale())),
      handler_(WebModuleClass(context_)) {}

FormTest::~FormTest() {
  form_.reset();
  s_DM.reset();
}

std::string FormTest::path_text(std::string text) const {
  const std::pair<std::string, std::string> stand_ins[] = {
      {"{main}", database_.main_path()},
      {"{settings}", database_.settings_path()},
      {"{missing}", database_.folder() + "/missing.fdb"}};
  for (const auto& [name, path] : stand_ins)
    for (std::size_t at; (at = text.find(name)) != std::string::npos;)
      text.replace(at, name.size(), path);
  return text;
}

void FormTest::create_form(const std::optional<std::string>& file) {
  const std::string path = database_.folder() + "/database.txt";
  if (file)
    std::ofstream(path, std::ios::binary) << path_text(*file);
  else
    std::remove(path.c_str());
  form_.emplace(handler_, database_.folder() + "/s_TavrinREST", regional_);
}

void FormTest::idle() const { Fl::check(); }
