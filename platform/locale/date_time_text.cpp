// The date-time half of field_text.h: patterns written and read.
#include <array>
#include <cstdio>

#include "platform/locale/field_text.h"
#include "platform/text/case_blind.h"

namespace locale {
namespace {

constexpr std::array<std::string_view, 16> kTokens = {
    "yyyy", "yy", "MM", "M", "dd", "d", "HH", "H", "hh", "h", "mm", "m", "ss", "s", "AMPM", "tt"};

std::string_view token_at(std::string_view pattern, std::size_t i) {
  for (std::string_view token : kTokens)
    if (pattern.substr(i, token.size()) == token) return token;
  return {};
}

std::string two_digits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string token_text(std::string_view token, const DateTime& v, const RegionalSettings& s) {
  const int hour12 = v.hour() % 12 == 0 ? 12 : v.hour() % 12;
  if (token == "yyyy") {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", v.year());
    return buf;
  }
  if (token == "yy") return two_digits(v.year() % 100);
  if (token == "MM") return two_digits(v.month());
  if (token == "M") return std::to_string(v.month());
  if (token == "dd") return two_digits(v.day());
  if (token == "d") return std::to_string(v.day());
  if (token == "HH") return two_digits(v.hour());
  if (token == "H") return std::to_string(v.hour());
  if (token == "hh") return two_digits(hour12);
  if (token == "h") return std::to_string(hour12);
  if (token == "mm") return two_digits(v.minute());
  if (token == "m") return std::to_string(v.minute());
  if (token == "ss") return two_digits(v.second());
  if (token == "s") return std::to_string(v.second());
  return v.hour() < 12 ? s.time_am : s.time_pm;  // AMPM, tt
}

std::string pattern_text(std::string_view pattern, const DateTime& v, const RegionalSettings& s) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const std::string_view token = token_at(pattern, i);
    if (token.empty()) {
      out += pattern[i++];
    } else {
      out += token_text(token, v, s);
      i += token.size();
    }
  }
  return out;
}

// The first character of a pattern that is neither a letter nor a blank.
char separator_of(std::string_view pattern, char fallback) {
  for (char c : pattern)
    if (c != ' ' && ((c | 0x20) < 'a' || (c | 0x20) > 'z')) return c;
  return fallback;
}

// Reads text from left to right; every step fails softly.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool done() const { return i_ == text_.size(); }
  std::size_t skip_blanks() {
    const std::size_t start = i_;
    while (i_ < text_.size() && text_[i_] == ' ') ++i_;
    return i_ - start;
  }
  bool take(char c) {
    if (i_ < text_.size() && text_[i_] == c) return ++i_, true;
    return false;
  }
  // ASCII letters compared without case, other bytes as they are.
  bool take_word(std::string_view word) {
    if (word.empty() || !text::equals_ignoring_case(text_.substr(i_, word.size()), word))
      return false;
    i_ += word.size();
    return true;
  }
  // A number of 1 to 4 digits, with how many digits it had.
  std::optional<std::pair<int, int>> number() {
    int value = 0, digits = 0;
    while (i_ < text_.size() && digits < 4 && text_[i_] >= '0' && text_[i_] <= '9') {
      value = value * 10 + (text_[i_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return std::pair(value, digits);
  }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

// A two-digit year lands in the century window of the last fifty years on.
int full_year(int year, int digits) {
  if (digits > 2) return year;
  const int now = DateTime::now().year();
  year += now / 100 * 100;
  return year < now - 50 ? year + 100 : year;
}

struct Date {
  int year = 0, month = 0, day = 0;
};

// The order of day, month and year as the pattern writes them.
std::string date_order(std::string_view pattern) {
  std::string order;
  for (char c : pattern)
    if ((c == 'd' || c == 'M' || c == 'y') && order.find(c) == std::string::npos) order += c;
  return order.size() == 3 ? order : "Mdy";
}

std::optional<Date> scan_date(Scanner& in, const RegionalSettings& s) {
  const char separator = separator_of(s.short_date_format, '/');
  Date date;
  bool first = true;
  for (char part : date_order(s.short_date_format)) {
    if (!first && !in.take(separator)) return std::nullopt;
    first = false;
    const auto n = in.number();
    if (!n) return std::nullopt;
    if (part == 'd') date.day = n->first;
    if (part == 'M') date.month = n->first;
    if (part == 'y') date.year = full_year(n->first, n->second);
  }
  return date;
}

struct Time {
  int hour = 0, minute = 0, second = 0;
};

std::optional<Time> scan_time(Scanner& in, const RegionalSettings& s) {
  const char separator = separator_of(s.long_time_format, ':');
  const auto hour = in.number(), minute = in.take(separator) ? in.number() : std::nullopt;
  if (!hour || !minute) return std::nullopt;
  Time time{hour->first, minute->first, 0};
  if (in.take(separator)) {
    const auto second = in.number();
    if (!second) return std::nullopt;
    time.second = second->first;
  }
  in.skip_blanks();
  const bool am = in.take_word(s.time_am) || in.take_word("AM");
  const bool pm = !am && (in.take_word(s.time_pm) || in.take_word("PM"));
  if (am || pm) {
    if (time.hour < 1 || time.hour > 12) return std::nullopt;
    time.hour = time.hour % 12 + (pm ? 12 : 0);
  }
  return time;
}

}  // namespace

std::string date_time_text(const DateTime& v, const RegionalSettings& s) {
  std::string out = pattern_text(s.short_date_format, v, s);
  if (v != v.today()) out += ' ' + pattern_text(s.long_time_format, v, s);
  return out;
}

std::optional<DateTime> parse_date_time(std::string_view text, const RegionalSettings& s) {
  Scanner in(text);
  in.skip_blanks();
  const auto date = scan_date(in, s);
  if (!date) return std::nullopt;
  Time time;
  if (in.skip_blanks() > 0 && !in.done()) {
    const auto scanned = scan_time(in, s);
    if (!scanned) return std::nullopt;
    time = *scanned;
    in.skip_blanks();
  }
  if (!in.done() ||
      !DateTime::valid(date->year, date->month, date->day, time.hour, time.minute, time.second))
    return std::nullopt;
  return DateTime(date->year, date->month, date->day, time.hour, time.minute, time.second);
}

}  // namespace locale
