#include "platform/json/parser.h"

#include <utility>

#include "platform/json/utf8.h"

namespace json {

namespace {

constexpr int kMaxDepth = 512;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_high_surrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool is_low_surrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Recursive descent; recursion only enters containers, so the depth limit bounds the stack.
class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  std::optional<Value> document() {
    if (in_.starts_with(kBom)) pos_ = kBom.size();
    std::optional<Value> v = value(0);
    skip_blanks();
    if (pos_ != in_.size()) return std::nullopt;
    return v;
  }

 private:
  // `depth`: the containers around this value.
  std::optional<Value> value(int depth) {
    skip_blanks();
    if (pos_ == in_.size()) return std::nullopt;
    switch (in_[pos_]) {
      case '[': return array(depth);
      case '{': return object(depth);
      case '"': {
        std::optional<std::string> s = string();
        if (!s) return std::nullopt;
        return Value(std::move(*s));
      }
      case 't': return word("true") ? std::optional(Value::boolean(true)) : std::nullopt;
      case 'f': return word("false") ? std::optional(Value::boolean(false)) : std::nullopt;
      case 'n': return word("null") ? std::optional(Value()) : std::nullopt;
      default: return number();
    }
  }

  std::optional<Value> array(int depth) {
    Value result = Value::array();
    const bool read = depth < kMaxDepth && elements(']', [&] {
                        std::optional<Value> item = value(depth + 1);
                        if (item) result.append(std::move(*item));
                        return item.has_value();
                      });
    return read ? std::optional(std::move(result)) : std::nullopt;
  }

  std::optional<Value> object(int depth) {
    Value result = Value::object();
    const bool read = depth < kMaxDepth && elements('}', [&] {
                        skip_blanks();
                        if (pos_ == in_.size() || in_[pos_] != '"') return false;
                        std::optional<std::string> key = string();
                        skip_blanks();
                        if (!key || !eat(':')) return false;
                        std::optional<Value> v = value(depth + 1);
                        if (v) result.add(std::move(*key), std::move(*v));
                        return v.has_value();
                      });
    return read ? std::optional(std::move(result)) : std::nullopt;
  }

  // REQUIRES: at "[" or "{". Elements by `read_one`, separated by ",", up to `close`.
  template <class ReadOne>
  bool elements(char close, ReadOne read_one) {
    ++pos_;
    skip_blanks();
    if (eat(close)) return true;
    do {
      if (!read_one()) return false;
      skip_blanks();
    } while (eat(','));
    return eat(close);
  }

  // REQUIRES: at the opening quote.
  std::optional<std::string> string() {
    ++pos_;
    std::string out;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        if (!escape(out)) return std::nullopt;
      } else if (static_cast<unsigned char>(c) < 0x80) {
        out += c;  // raw control characters too: clients send them and we keep them
        ++pos_;
      } else {
        const std::size_t start = pos_;
        if (!utf8::decode(in_, pos_)) return std::nullopt;
        out.append(in_.substr(start, pos_ - start));
      }
    }
    return std::nullopt;
  }

  // REQUIRES: at the backslash.
  bool escape(std::string& out) {
    ++pos_;
    if (pos_ == in_.size()) return false;
    const char c = in_[pos_++];
    switch (c) {
      case '"':
      case '\\':
      case '/': out += c; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': return unicode_escape(out);
      default: return false;
    }
  }

  // After "\u": a character, or a surrogate pair written as two escapes.
  bool unicode_escape(std::string& out) {
    std::optional<char32_t> unit = hex4(pos_);
    if (!unit) return false;
    pos_ += 4;
    char32_t c = *unit;
    if (is_high_surrogate(c)) {
      std::optional<char32_t> low = in_.substr(pos_, 2) == "\\u" ? hex4(pos_ + 2) : std::nullopt;
      if (low && is_low_surrogate(*low)) {
        c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
        pos_ += 6;
      } else {
        c = utf8::kReplacement;
      }
    } else if (is_low_surrogate(c)) {
      c = utf8::kReplacement;
    }
    utf8::append(out, c);
    return true;
  }

  std::optional<char32_t> hex4(std::size_t at) const {
    if (in_.size() - at < 4) return std::nullopt;
    char32_t u = 0;
    for (char h : in_.substr(at, 4)) {
      int d;
      if (is_digit(h))
        d = h - '0';
      else if (h >= 'a' && h <= 'f')
        d = h - 'a' + 10;
      else if (h >= 'A' && h <= 'F')
        d = h - 'A' + 10;
      else
        return std::nullopt;
      u = u * 16 + d;
    }
    return u;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written.
  std::optional<Value> number() {
    const std::size_t start = pos_;
    eat('-');
    if (!eat('0') && !digits()) return std::nullopt;
    if (eat('.') && !digits()) return std::nullopt;
    if (eat('e') || eat('E')) {
      if (!eat('+')) eat('-');
      if (!digits()) return std::nullopt;
    }
    return Value::number(std::string(in_.substr(start, pos_ - start)));
  }

  bool digits() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && is_digit(in_[pos_])) ++pos_;
    return pos_ > start;
  }

  bool word(std::string_view w) {
    if (!in_.substr(pos_).starts_with(w)) return false;
    pos_ += w.size();
    return true;
  }

  bool eat(char c) {
    if (pos_ == in_.size() || in_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void skip_blanks() {
    while (pos_ < in_.size() &&
           (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\r' || in_[pos_] == '\n')) {
      ++pos_;
    }
  }

  std::string_view in_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<Value> parse(std::string_view bytes) { return Parser(bytes).document(); }

}  // namespace json
