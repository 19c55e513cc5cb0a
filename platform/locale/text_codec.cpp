#include "platform/locale/text_codec.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/locale/messages.h"
#include "platform/text/case_blind.h"
#include "platform/text/fill.h"

namespace locale {
namespace {

// "UTF-8", "utf8", "UTF_8": the name without case, dashes and underscores.
bool is_utf8(std::string_view code_set) {
  // Asked for every text value: compared in place, not copied.
  constexpr std::string_view kPlain = "utf8";
  std::size_t matched = 0;
  for (char c : code_set) {
    if (c == '-' || c == '_') continue;
    if (matched == kPlain.size() || !text::equals_ignoring_case({&c, 1}, kPlain.substr(matched, 1)))
      return false;
    ++matched;
  }
  return matched == kPlain.size();
}

// Bytes of the UTF-8 character at the start of text, as far as it is whole:
// the lead byte and the continuation bytes that follow it.
std::size_t utf8_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t n = 1;
  while (n < wanted && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// Firebird names the Windows and DOS code pages WIN1254 and DOS857 where
// iconv has CP1254 and CP857; an operator may well copy the database's name.
std::string iconv_name(const std::string& code_set) {
  for (std::string_view prefix : {"WIN", "DOS"}) {
    if (code_set.size() <= prefix.size()) continue;
    const std::string_view digits = std::string_view(code_set).substr(prefix.size());
    if (text::equals_ignoring_case(code_set.substr(0, prefix.size()), prefix) &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return "CP" + std::string(digits);
  }
  return code_set;
}

struct CloseIconv {
  void operator()(iconv_t cd) const noexcept { iconv_close(cd); }
};
using Iconv = std::unique_ptr<std::remove_pointer_t<iconv_t>, CloseIconv>;

std::string convert(std::string_view in, const std::string& from, const std::string& to) {
  const iconv_t cd = iconv_open(iconv_name(to).c_str(), iconv_name(from).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) throw CodecError(text::fill(kCannotConvert, {from, to}));
  const Iconv owner(cd);
  const bool from_utf8 = is_utf8(from);
  std::string out;
  char* in_ptr = const_cast<char*>(in.data());  // iconv's signature; it does not write
  std::size_t in_left = in.size();
  char buf[1024];
  while (in_left > 0) {
    char* out_ptr = buf;
    std::size_t out_left = sizeof buf;
    const std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buf, out_ptr - buf);
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A character the other side cannot hold, or a broken one.
      const std::size_t skip = from_utf8 ? utf8_length({in_ptr, in_left}) : 1;
      out += '?';
      in_ptr += skip;
      in_left -= skip;
    }
  }
  char* out_ptr = buf;
  std::size_t out_left = sizeof buf;
  iconv(cd, nullptr, nullptr, &out_ptr, &out_left);  // a closing shift sequence, if any
  out.append(buf, out_ptr - buf);
  return out;
}

std::string encode(std::string utf8, const std::string& code_set) {
  if (is_utf8(code_set)) return utf8;
  return convert(utf8, "UTF-8", code_set);
}

std::string decode(std::string bytes, const std::string& code_set) {
  if (is_utf8(code_set)) return bytes;
  return convert(bytes, code_set, "UTF-8");
}

}  // namespace

std::string to_code_set(std::string utf8, const RegionalSettings& s) {
  return encode(std::move(utf8), s.code_set);
}

std::string from_code_set(std::string bytes, const RegionalSettings& s) {
  return decode(std::move(bytes), s.code_set);
}

std::string to_database(std::string utf8, const RegionalSettings& s) {
  return encode(std::move(utf8), s.database_code_set);
}

std::string from_database(std::string bytes, const RegionalSettings& s) {
  return decode(std::move(bytes), s.database_code_set);
}

std::size_t database_size(std::string_view utf8, const RegionalSettings& s) {
  if (is_utf8(s.database_code_set)) return utf8.size();
  return convert(utf8, "UTF-8", s.database_code_set).size();
}

void check_database_code_set(const RegionalSettings& s) {
  const std::string name = iconv_name(s.database_code_set);
  for (const auto& [to, from] : {std::pair{name, std::string("UTF-8")}, {"UTF-8", name}}) {
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
      throw CodecError(
          text::fill(kDatabaseCodePageUnknown, {s.database_code_set, kCodePageVariable}));
    iconv_close(cd);
  }
}

}  // namespace locale
