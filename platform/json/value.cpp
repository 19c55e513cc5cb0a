#include "platform/json/value.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace json {

Value::Value() : kind_(Kind::null) {}

Value::Value(std::string text) : kind_(Kind::string), text_(std::move(text)) {}

Value::Value(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

Value Value::boolean(bool b) { return Value(Kind::boolean, b ? "true" : "false"); }

Value Value::number(std::string literal) { return Value(Kind::number, std::move(literal)); }

Value Value::array() { return Value(Kind::array, {}); }

Value Value::object() { return Value(Kind::object, {}); }

void Value::reserve(std::size_t count) {
  if (kind_ == Kind::array) items_.reserve(count);
  if (kind_ == Kind::object) pairs_.reserve(count);
}

void Value::append(Value item) {
  assert(kind_ == Kind::array);
  items_.push_back(std::move(item));
}

void Value::add(std::string key, Value value) {
  assert(kind_ == Kind::object);
  pairs_.emplace_back(std::move(key), std::move(value));
}

const Value* Value::find(std::string_view key) const {
  auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.key == key; });
  return it == pairs_.end() ? nullptr : &it->value;
}

}  // namespace json
