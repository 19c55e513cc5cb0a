#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace db {

struct Column;

// One named placeholder of a query's text (the system's TParam), set as text
// or as a number and passed to the server so. Owned by its query.
class Param {
 public:
  explicit Param(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void set_as_string(std::string_view text);  // "" is NULL
  // Passed as a double, every bit of it: a text of it would be converted by
  // the server, which may round the last digit differently.
  void set_as_float(double v);
  bool is_null() const { return !text_ && !number_; }

  // The value for a place of the statement: NULL, the number, a date-time
  // read in the regional format for a date-time place, else the text for the
  // server to convert. Throws when a text place is too short or the date is
  // not one.
  Value value_for(const Column& place) const;

 private:
  std::string name_;
  std::optional<std::string> text_;
  std::optional<double> number_;  // set instead of text_
};

}  // namespace db
