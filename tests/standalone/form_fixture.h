#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/web/request_handler.h"
#include "rest/service_context.h"
#include "standalone/FormUnit1.h"
#include "tests/standalone/modal_watcher.h"
#include "tests/support/test_database.h"

// The program's window as its start-up makes it, on fresh demo databases: the
// request handler serving TWebModule1, then TForm1 with database.txt beside a
// program path in the databases' folder. Frees the window, then s_DM.
class FormTest : public testing::Test {
 protected:
  FormTest();
  ~FormTest() override;

  // file: database.txt's bytes, "{main}", "{settings}" and "{missing}"
  // standing for the paths; none: no database.txt at all.
  void create_form(const std::optional<std::string>& file);
  std::string path_text(std::string text) const;  // the same stand-ins filled in
  TForm1& form() { return *form_; }
  // One round of the window's loop, as after an event: the idle update runs.
  void idle() const;

  TestDatabase database_{TestDatabase::Contents::demo};
  ModalWatcher boxes_;
  const ServiceContext context_;
  locale::RegionalSettings regional_ = context_.regional;  // what the window is given
  web::RequestHandler handler_;
  std::optional<TForm1> form_;
};
