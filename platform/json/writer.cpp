#include "platform/json/writer.h"

#include <array>

#include "platform/json/utf8.h"

namespace json {

namespace {

void write_unit(std::string& out, char32_t unit) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  char escape[] = {'\\', 'u', 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) escape[2 + i] = kHex[(unit >> (12 - 4 * i)) & 0xF];
  out.append(escape, sizeof escape);
}

// `open`, each element by `write_one`, separated by ",", `close`.
template <class Items, class WriteOne>
void write_list(std::string& out, char open, const Items& items, char close, WriteOne write_one) {
  out += open;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    write_one(item);
    first = false;
  }
  out += close;
}

// Printable ASCII but the three we escape: copied as it stands.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7F; ++c) plain[c] = c != '"' && c != '\\' && c != '/';
  return plain;
}();

bool plain(char c) { return kPlain[static_cast<unsigned char>(c)]; }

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
