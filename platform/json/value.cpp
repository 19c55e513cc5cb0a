#include "platform/json/value.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace json {

Value::Value() : kind_(Kind::null) {}

Value::Value(std::string text) : kind_(Kind::string), content_(std::move(text)) {}

Value::Value(Kind kind, std::variant<std::string, Items, Pairs> content)
    : kind_(kind), content_(std::move(content)) {}

Value Value::boolean(bool b) { return Value(Kind::boolean, b ? "true" : "false"); }

Value Value::number(std::string literal) { return Value(Kind::number, std::move(literal)); }

Value Value::array() { return Value(Kind::array, Items()); }

Value Value::object() { return Value(Kind::object, Pairs()); }

const std::string& Value::text() const {
  static const std::string kNone;
  const auto* text = std::get_if<std::string>(&content_);
  return text != nullptr ? *text : kNone;
}

const std::vector<Value>& Value::items() const {
  static const Items kNone;
  const auto* items = std::get_if<Items>(&content_);
  return items != nullptr ? *items : kNone;
}

const std::vector<Pair>& Value::pairs() const {
  static const Pairs kNone;
  const auto* pairs = std::get_if<Pairs>(&content_);
  return pairs != nullptr ? *pairs : kNone;
}

void Value::reserve(std::size_t count) {
  if (auto* items = std::get_if<Items>(&content_)) items->reserve(count);
  if (auto* pairs = std::get_if<Pairs>(&content_)) pairs->reserve(count);
}

void Value::append(Value item) {
  assert(kind_ == Kind::array);
  std::get<Items>(content_).push_back(std::move(item));
}

void Value::add(std::string key, Value value) {
  assert(kind_ == Kind::object);
  std::get<Pairs>(content_).emplace_back(std::move(key), std::move(value));
}

const Value* Value::find(std::string_view key) const {
  const Pairs& all = pairs();
  auto it = std::find_if(all.begin(), all.end(), [&](const Pair& p) { return p.key == key; });
  return it == all.end() ? nullptr : &it->value;
}

}  // namespace json
