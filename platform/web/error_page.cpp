#include "platform/web/error_page.h"

#include "platform/web/messages.h"

namespace web {
namespace {

constexpr struct {
  char raw;
  std::string_view escaped;
} kEscapes[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};

// The message may echo what the client sent, so nothing goes into the page raw.
std::string html_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    std::string_view escaped;
    for (const auto& e : kEscapes)
      if (e.raw == c) escaped = e.escaped;
    if (escaped.empty())
      out += c;
    else
      out += escaped;
  }
  return out;
}

std::string html_unescape(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    bool replaced = false;
    for (const auto& e : kEscapes)
      if (text.starts_with(e.escaped)) {
        out += e.raw;
        text.remove_prefix(e.escaped.size());
        replaced = true;
        break;
      }
    if (!replaced) {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

std::string heading() {
  const std::string title(kErrorPageTitle);
  return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1><p>";
}

constexpr std::string_view kAfterMessage = "</p><hr><p><i>";

}  // namespace

std::string error_page(std::string_view message, std::string_view path) {
  return heading() + html_escape(message) + std::string(kAfterMessage) + html_escape(path) +
         "</i></p></body></html>";
}

std::optional<std::string> error_page_message(std::string_view body) {
  const std::string start = heading();
  if (!body.starts_with(start)) return std::nullopt;
  body.remove_prefix(start.size());
  // The escaped message holds no '<', so the first one ends it.
  const std::size_t end = body.find(kAfterMessage);
  if (end == std::string_view::npos) return std::nullopt;
  return html_unescape(body.substr(0, end));
}

}  // namespace web
