#pragma once

#include <string>
#include <vector>

#include "platform/web/action_item.h"
#include "platform/web/request.h"
#include "platform/web/response.h"

namespace web {

// A web module: its action table, filled by the derived class's constructor.
// The request handler pools instances; each serves one request at a time.
class WebModule {
 public:
  WebModule() = default;
  WebModule(const WebModule&) = delete;
  WebModule& operator=(const WebModule&) = delete;
  virtual ~WebModule() = default;

  // Runs the first item whose path is the request's path; none matching sets nothing.
  void dispatch(const Request& request, Response& response) const;
  const std::vector<ActionItem>& actions() const { return actions_; }

 protected:
  // Appends an item to the action table; items are tried in the order added.
  void add_action(std::string name, std::string path_info, ActionHandler handler);

 private:
  std::vector<ActionItem> actions_;  // in table order
};

}  // namespace web
