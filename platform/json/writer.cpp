#include "platform/json/writer.h"

#include "platform/json/utf8.h"

namespace json {

namespace {

void write_unit(std::string& out, char32_t unit) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// `open`, each element by `write_one`, separated by ",", `close`.
template <class Items, class WriteOne>
void write_list(std::string& out, char open, const Items& items, char close, WriteOne write_one) {
  out += open;
  const char* separator = "";
  for (const auto& item : items) {
    out += separator;
    write_one(item);
    separator = ",";
  }
  out += close;
}

// Printable ASCII but the three we escape: copied as it stands.
bool plain(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u <= 0x7F && c != '"' && c != '\\' && c != '/';
}

void write_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t pos = 0; pos < text.size();) {
    // Runs of plain text in one append: the listings are mostly that.
    std::size_t end = pos;
    while (end < text.size() && plain(text[end])) ++end;
    if (end != pos) {
      out.append(text, pos, end - pos);
      pos = end;
      continue;
    }
    const char32_t c = utf8::decode(text, pos).value_or(utf8::kReplacement);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c >= 0x10000) {
          write_unit(out, 0xD800 + ((c - 0x10000) >> 10));
          write_unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else if (c < 0x20 || c > 0x7F) {
          write_unit(out, c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void write_value(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::null: out += "null"; break;
    case Value::Kind::boolean:
    case Value::Kind::number: out += v.text(); break;
    case Value::Kind::string: write_string(out, v.text()); break;
    case Value::Kind::array:
      write_list(out, '[', v.items(), ']', [&](const Value& item) { write_value(out, item); });
      break;
    case Value::Kind::object:
      write_list(out, '{', v.pairs(), '}', [&](const Pair& p) {
        write_string(out, p.key);
        out += ':';
        write_value(out, p.value);
      });
      break;
  }
}

}  // namespace

std::string write(const Value& v) {
  std::string out;
  write_value(out, v);
  return out;
}

}  // namespace json
