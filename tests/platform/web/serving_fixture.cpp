#include "tests/platform/web/serving_fixture.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/web/messages.h"

namespace web_test {

void Gate::pass() {
  std::unique_lock lock(mutex_);
  ++entered_;
  changed_.notify_all();
  changed_.wait(lock, [this] { return open_; });
}

void Gate::wait_until_entered(int count) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return entered_ >= count; });
}

void Gate::release() {
  std::lock_guard lock(mutex_);
  open_ = true;
  changed_.notify_all();
}

void Gate::see(bool client_gone) {
  std::lock_guard lock(mutex_);
  seen_.push_back(client_gone);
  changed_.notify_all();
}

bool Gate::wait_until_seen(std::size_t n) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return seen_.size() > n; });
  return seen_[n];
}

void Gate::close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

TestModule::TestModule(Gate& gate, const locale::RegionalSettings& machine) {
  using web::ActionItem;
  using web::Request;
  using web::Response;
  add_action("Root", "/", [](const ActionItem&, const Request&, Response& response, bool&) {
    response.set_content("root");
  });
  add_action("Echo", "/Echo",
             [&machine](const ActionItem&, const Request& request, Response& response, bool&) {
               response.set_content_type("application/JSON ; charset = UTF8");
               response.set_content(request.method() + "\n" +
                                    std::to_string(static_cast<int>(request.method_type())) + "\n" +
                                    request.path_info() + "\n" + request.content(machine));
             });
  add_action("Quiet", "/Quiet", [](const ActionItem&, const Request&, Response&, bool&) {});
  add_action("Typed", "/Typed",
             [&machine](const ActionItem&, const Request& request, Response& response, bool&) {
               response.set_content_type(request.content(machine));
               response.set_content("typed");
             });
  add_action("Fail", "/Fail<&>",
             [&machine](const ActionItem&, const Request& request, Response&, bool&) {
               throw std::runtime_error(request.content(machine));
             });
  add_action("TypedFail", "/TypedFail",
             [](const ActionItem&, const Request&, Response& response, bool&) {
               response.set_content_type("application/text ; charset = UTF8");
               throw std::runtime_error("late");
             });
  add_action("Wait", "/Wait",
             [&gate](const ActionItem&, const Request&, Response& response, bool&) {
               gate.pass();
               response.set_content("done");
             });
  add_action("Gone", "/Gone",
             [&gate](const ActionItem&, const Request& request, Response& response, bool&) {
               gate.pass();
               gate.see(request.client_gone());
               response.set_content("seen");
             });
  add_action("Decline", "/Twice",
             [](const ActionItem&, const Request&, Response& response, bool& handled) {
               response.set_content("first");
               handled = false;
             });
  add_action("Answer", "/Twice",
             [](const ActionItem& item, const Request&, Response& response, bool&) {
               response.set_content(response.content() + "+" + item.name);
             });
  add_action("Unreached", "/Twice",
             [](const ActionItem&, const Request&, Response& response, bool&) {
               response.set_content("unreached");
             });
}

std::uint16_t start_on_free_port(web::HttpServer& server) {
  // Another test may take the port between our look and our bind: try again.
  for (int attempt = 0; attempt < 20 && !server.active(); ++attempt) {
    server.set_default_port(unused_port());
    try {
      server.set_active(true);
    } catch (const web::ServerError&) {
    }
  }
  return server.default_port();
}

void ServingTest::SetUp() {
  port_ = start_on_free_port(server_);
  ASSERT_TRUE(server_.active());
}

std::string carrying_name(const testing::TestParamInfo<Carrying>& info) {
  return info.param == Carrying::polling ? "Polling" : "ThreadPerConnection";
}

web::Responder AnswersOnThreads::responder() {
  return [this](const web::Request& request, web::Reply reply) {
    std::lock_guard lock(mutex_);
    threads_.emplace_back([this, request, reply = std::move(reply)] {
      web::Response response;
      handler_.handle(request, response);
      reply({response.status(), {{"Content-Type", response.content_type()}}, response.content()});
    });
  };
}

void CarriedServingTest::SetUp() {
  server_ = GetParam() == Carrying::polling
                ? std::make_unique<web::HttpServer>(answers_.responder())
                : std::make_unique<web::HttpServer>(handler_);
  configure(*server_);
  port_ = start_on_free_port(*server_);
  ASSERT_TRUE(server_->active());
}

HttpReply ServingTest::send(std::string_view method, std::string_view target, std::string_view body,
                            const std::vector<std::string>& headers) {
  return send_request(port_, method, target, body, headers);
}

}  // namespace web_test
