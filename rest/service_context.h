#pragma once

#include <functional>
#include <string>

#include "platform/locale/date_time.h"
#include "platform/locale/regional_settings.h"

// What the resource methods take from their host instead of finding it
// themselves: built once before serving (the hosts through host_context, tests
// by hand) and only read while requests run. Outlives the web modules given it.
struct ServiceContext {
  locale::RegionalSettings regional;  // how amounts are listed and bills stamped
  std::string template_folder;        // the ticket and receipt templates; no closing separator
  std::function<locale::DateTime()> now = &locale::DateTime::now;  // the clock bills are stamped by
};
