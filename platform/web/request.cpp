#include "platform/web/request.h"

#include "platform/locale/text_codec.h"
#include "platform/text/case_blind.h"
#include "platform/web/content_type.h"

namespace web {

using text::equals_ignoring_case;

namespace {

constexpr std::string_view kOverrideHeaders[] = {"X-HTTP-Method-Override", "X-HTTP-Method",
                                                 "X-METHOD-OVERRIDE"};

constexpr std::pair<std::string_view, MethodType> kMethodTypes[] = {
    {"GET", MethodType::mtGet},   {"PUT", MethodType::mtPut},       {"POST", MethodType::mtPost},
    {"HEAD", MethodType::mtHead}, {"DELETE", MethodType::mtDelete}, {"PATCH", MethodType::mtPatch}};

std::string from_code_set(const std::string& bytes, std::string code_set) {
  locale::RegionalSettings named;
  named.code_set = std::move(code_set);
  return locale::from_code_set(bytes, named);
}

// ANSI is the machine's own code set; an unknown charset, or none, is read as UTF-8.
std::string to_utf8(const std::string& bytes, std::string_view charset,
                    const locale::RegionalSettings& machine) {
  if (equals_ignoring_case(charset, "ISO-8859-1")) return from_code_set(bytes, "ISO-8859-1");
  if (equals_ignoring_case(charset, "ANSI")) return locale::from_code_set(bytes, machine);
  if (equals_ignoring_case(charset, "ASCII") || equals_ignoring_case(charset, "US-ASCII"))
    return from_code_set(bytes, "ASCII");
  return bytes;
}

}  // namespace

Request::Request(std::string method, std::string path_info, std::string query, Headers headers,
                 std::string body, EmptyBody empty_body)
    : method_(std::move(method)),
      path_info_(std::move(path_info)),
      query_(std::move(query)),
      headers_(std::move(headers)),
      body_(std::move(body)),
      empty_body_(empty_body) {}

std::string Request::method() const {
  if (method_ != "POST") return method_;
  for (std::string_view name : kOverrideHeaders)
    if (std::string named = header(name); !named.empty()) return named;
  return method_;
}

MethodType Request::method_type() const {
  const std::string name = method();
  for (const auto& [text, type] : kMethodTypes)
    if (name == text) return type;
  return MethodType::mtAny;
}

std::string Request::header(std::string_view name) const {
  for (const auto& [n, v] : headers_)
    if (equals_ignoring_case(n, name)) return v;
  return {};
}

std::string Request::content(const locale::RegionalSettings& machine) const {
  if (body_.empty()) return empty_body_ == EmptyBody::query ? query_ : std::string();
  return to_utf8(body_, ContentType(header("Content-Type")).parameter("charset"), machine);
}

}  // namespace web
