#include "platform/db/text_compare.h"

#include <algorithm>

namespace db {

namespace {

char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// Looked up for every field of every row a listing writes: the length, the
// first and the last three letters tell column names apart well enough, and
// the comparison settles the rest.
std::size_t NameHash::operator()(std::string_view name) const noexcept {
  std::size_t hash = 14695981039346656037u ^ name.size();  // FNV-1a over those bytes, upper case
  const auto mix = [&hash](char c) {
    hash ^= static_cast<unsigned char>(upper_char(c));
    hash *= 1099511628211u;
  };
  if (name.empty()) return hash;
  mix(name.front());
  for (std::size_t i = name.size() > 3 ? name.size() - 3 : 1; i < name.size(); ++i) mix(name[i]);
  return hash;
}

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), upper_char);
  return out;
}

}  // namespace db
