#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace db {

struct Column;

// One named placeholder of a query's text (the system's TParam), set as text
// and passed to the server as text. Owned by its query.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void set_as_string(std::string_view text);  // "" is NULL
  bool is_null() const { return !text_; }

  // The value for a place of the statement: NULL, a date-time read in the
  // regional format for a date-time place, else the text for the server to
  // convert. Throws when a text place is too short or the date is not one.
  Value value_for(const Column& place) const;

 private:
  std::string name_;
  std::optional<std::string> text_;
};

}  // namespace db
