#include "platform/web/content_type.h"

#include "platform/text/case_blind.h"

namespace web {

using text::equals_ignoring_case;

namespace {

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

ContentType::ContentType(std::string_view text) {
  std::size_t at = text.find(';');
  media_type_ = trim(text.substr(0, at));
  while (at != std::string_view::npos) {
    text.remove_prefix(at + 1);
    at = text.find(';');
    const std::string_view part = text.substr(0, at);
    const std::size_t eq = part.find('=');
    const std::string_view name = trim(part.substr(0, eq));
    if (name.empty()) continue;
    const std::string_view value = eq == std::string_view::npos ? "" : trim(part.substr(eq + 1));
    parameters_.emplace_back(name, value);
  }
}

std::string ContentType::parameter(std::string_view name) const {
  for (const auto& [n, v] : parameters_) {
    if (!equals_ignoring_case(n, name)) continue;
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

std::string ContentType::text() const {
  std::string out = media_type_;
  for (const auto& [n, v] : parameters_) out += "; " + n + (v.empty() ? "" : "=" + v);
  return out;
}

}  // namespace web
