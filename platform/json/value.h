#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

struct Pair;

// One JSON value. Owns its children: an array its elements, an object its pairs,
// in the order they were added. Numbers keep their literal text, strings their
// UTF-8 characters. Not shared between threads while one of them changes it.
class Value {
 public:
  enum class Kind { null, boolean, number, string, array, object };

  Value();                           // null
  explicit Value(std::string text);  // a string
  static Value boolean(bool b);
  static Value number(std::string literal);  // REQUIRES: a JSON number literal
  static Value array();                      // empty
  static Value object();                     // empty

  Kind kind() const { return kind_; }
  // A string's characters, a number's literal, "true"/"false"; empty otherwise.
  const std::string& text() const;

  const std::vector<Value>& items() const;  // array elements; empty otherwise
  const std::vector<Pair>& pairs() const;   // object pairs; empty otherwise
  void reserve(std::size_t count);  // room for this many elements or pairs, whichever it holds
  void append(Value item);          // REQUIRES: array
  void add(std::string key, Value value);  // REQUIRES: object; duplicates kept
  // The first pair with exactly this key (case matters), or nullptr; nullptr
  // too when this is no object.
  const Value* find(std::string_view key) const;

 private:
  using Items = std::vector<Value>;
  using Pairs = std::vector<Pair>;
  Value(Kind kind, std::variant<std::string, Items, Pairs> content);

  Kind kind_;
  // Only what the kind holds: a listing keeps thousands of values at once.
  std::variant<std::string, Items, Pairs> content_;
};

struct Pair {
  // Made in place in its object from what Value::add was given.
  Pair(std::string&& k, Value&& v) : key(std::move(k)), value(std::move(v)) {}
  std::string key;
  Value value;
};

}  // namespace json
