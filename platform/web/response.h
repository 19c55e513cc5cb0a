#pragma once

#include <string>

namespace web {

// The answer a web module fills in and the host writes out. One request's
// own; one thread at a time.
class Response {
 public:
  int status() const { return status_; }
  void set_status(int status) { status_ = status; }
  const std::string& content_type() const { return content_type_; }
  void set_content_type(std::string type) { content_type_ = std::move(type); }
  const std::string& content() const { return content_; }
  void set_content(std::string content) {
    content_ = std::move(content);
    content_set_ = true;
  }
  // False until set_content: the host then sends its own default answer.
  bool content_set() const { return content_set_; }

 private:
  int status_ = 200;
  std::string content_type_ = "text/html";
  std::string content_;
  bool content_set_ = false;
};

}  // namespace web
