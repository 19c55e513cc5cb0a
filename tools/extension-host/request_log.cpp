#include "tools/extension-host/request_log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/web/error_page.h"

namespace {

// A 500's text beyond this tells nothing more and would swell the log.
constexpr std::size_t kMaxErrorText = 500;

// The time to the millisecond, with the zone's offset. The date and zone are
// worked out once a second: localtime_r takes a lock of its own each time.
void append_time(std::chrono::system_clock::time_point at, std::string& out) {
  thread_local std::time_t last_second = -1;
  thread_local char date[32], zone[8];
  const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
  if (seconds != last_second) {
    std::tm local{};
    localtime_r(&seconds, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    last_second = seconds;
  }
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          at.time_since_epoch() - std::chrono::seconds(seconds))
                          .count();
  char text[64];
  std::snprintf(text, sizeof text, "%s.%03d%s", date, static_cast<int>(millis), zone);
  out += text;
}

// A word of the line as the client sent it: anything that could split the
// line or the word, or fake another, shows as %XX.
void append_word(std::string_view word, std::string& out) {
  if (word.empty()) out += '-';
  for (unsigned char c : word) {
    if (c > ' ' && c < 0x7F && c != '%' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
}

// A message in quotes; its control characters as \xNN, so it stays on its line.
void append_quoted(std::string_view text, std::string& out) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < ' ' || c == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// The error page's message, or what else a 500 carries as plain text.
std::string error_text(const web::WireAnswer& answer) {
  if (std::optional<std::string> message = web::error_page_message(answer.body)) return *message;
  return answer.body.substr(0, kMaxErrorText);
}

}  // namespace

RequestLog::RequestLog(int fd) : fd_(fd) {
  queued_.reserve(kMaxQueued);
  writer_ = std::thread([this] { write_lines(); });
}

RequestLog::~RequestLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  waiting_.notify_one();
  writer_.join();
}

void RequestLog::request(const web::AnswerSent& sent) noexcept {
  try {
    Line line;
    line.at = std::chrono::system_clock::now();
    line.client = sent.client;
    line.method = sent.method;
    line.path = sent.path;
    line.status = sent.answer.status;
    line.took = sent.took;
    line.bytes = sent.method == "HEAD" ? 0 : sent.answer.body.size();
    if (sent.answer.status == 500) line.text = error_text(sent.answer);
    queue(std::move(line), true);
  } catch (...) {
    // Short of memory: the line is lost, the answer is not.
  }
}

void RequestLog::note(std::string text) {
  Line line;
  line.at = std::chrono::system_clock::now();
  line.text = std::move(text);
  line.is_note = true;
  queue(std::move(line), false);
}

void RequestLog::queue(Line line, bool may_drop) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (may_drop && queued_.size() >= kMaxQueued) {
      ++dropped_;
      return;
    }
    queued_.push_back(std::move(line));
    note_queued_ = note_queued_ || !may_drop;
    // The writer looks by itself every kWriteEvery; woken only for a note or
    // a queue filling up, so that a busy minute costs no wake-up per request.
    wake = !may_drop || queued_.size() == kWakeAt;
  }
  if (wake) waiting_.notify_one();
}

void RequestLog::format(const Line& line, std::string& out) {
  append_time(line.at, out);
  out += ' ';
  if (line.is_note) {
    out += line.text;
    out += '\n';
    return;
  }
  append_word(line.client, out);
  out += ' ';
  append_word(line.method, out);
  out += ' ';
  append_word(line.path, out);
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, " %d %.1fms %zuB", line.status,
                static_cast<double>(line.took.count()) / 1000.0, line.bytes);
  out += numbers;
  if (line.status == 500) {
    out += ' ';
    append_quoted(line.text, out);
  }
  out += '\n';
}

void RequestLog::write_lines() {
  std::vector<Line> batch;
  batch.reserve(kMaxQueued);
  std::string text;
  for (;;) {
    std::size_t dropped = 0;
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      waiting_.wait_for(lock, kWriteEvery,
                        [this] { return queued_.size() >= kWakeAt || stopping_ || note_queued_; });
      batch.swap(queued_);
      note_queued_ = false;
      std::swap(dropped, dropped_);
      last = stopping_;
    }
    text.clear();
    for (const Line& line : batch) format(line, text);
    if (dropped != 0) {
      Line note;
      note.at = std::chrono::system_clock::now();
      note.text = std::to_string(dropped) + " request lines dropped: the log could not keep up";
      note.is_note = true;
      format(note, text);
    }
    batch.clear();
    // A descriptor that takes nothing (a closed pipe) loses the batch; a slow
    // one holds only this thread, while the queue fills and then drops.
    for (std::string_view rest = text; !rest.empty();) {
      const ssize_t n = ::write(fd_, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (last) return;
  }
}
