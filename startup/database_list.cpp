#include "startup/database_list.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/locale/text_codec.h"
#include "platform/text/fill.h"
#include "startup/messages.h"
#include "startup/module_file.h"

namespace {

std::string decode(std::string_view bytes, std::string code_set) {
  locale::RegionalSettings named;
  named.code_set = std::move(code_set);
  return locale::from_code_set(std::string(bytes), named);
}

// The signature chooses the encoding and is not text; without one the bytes
// are in the machine's own code set.
std::string to_utf8(std::string_view bytes, const locale::RegionalSettings& regional) {
  const struct {
    std::string_view signature;
    const char* code_set;
  } signatures[] = {{"\xEF\xBB\xBF", "UTF-8"}, {"\xFF\xFE", "UTF-16LE"}, {"\xFE\xFF", "UTF-16BE"}};
  for (const auto& s : signatures)
    if (bytes.starts_with(s.signature)) return decode(bytes.substr(s.signature.size()), s.code_set);
  return locale::from_code_set(std::string(bytes), regional);
}

// CR LF, a lone CR and a lone LF all end a line; a break at the very end adds no line.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace

std::vector<std::string> read_database_list(const std::string& path,
                                            const locale::RegionalSettings& regional) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error(
        text::fill(kCannotOpenFile, {path, std::generic_category().message(errno)}));
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return split_lines(to_utf8(bytes, regional));
}

std::string database_list_beside(const std::string& file) {
  return file_beside(file, "database.txt");
}
