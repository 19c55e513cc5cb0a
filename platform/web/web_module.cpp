#include "platform/web/web_module.h"

#include "platform/text/case_blind.h"

namespace web {

using text::equals_ignoring_case;

void WebModule::dispatch(const Request& request, Response& response) const {
  for (const ActionItem& item : actions_) {
    if (!equals_ignoring_case(item.path_info, request.path_info())) continue;
    bool handled = true;
    item.handler(item, request, response, handled);
    if (handled) return;
  }
}

void WebModule::add_action(std::string name, std::string path_info, ActionHandler handler) {
  actions_.push_back({std::move(name), std::move(path_info), std::move(handler)});
}

}  // namespace web
