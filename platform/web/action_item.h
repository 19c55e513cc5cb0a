#pragma once

#include <functional>
#include <string>

#include "platform/web/request.h"
#include "platform/web/response.h"

namespace web {

struct ActionItem;

// Called with handled preset true; leaving it false lets the next item whose
// path matches have the request.
using ActionHandler =
    std::function<void(const ActionItem& sender, const Request&, Response&, bool& handled)>;

// One row of a web module's action table.
struct ActionItem {
  std::string name;
  std::string path_info;  // the whole request path, compared case-blind
  ActionHandler handler;
};

}  // namespace web
