#pragma once

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/http_server.h"

// The host's log: one line for each answered request and the host's own
// lines, on a descriptor (standard error, which journald keeps under
// systemd). A thread of its own formats and writes them, so a request never
// waits on the write; the others only queue, under a lock held for a push. When kMaxQueued lines
// wait already, a request's line is dropped and counted, and the count is logged once the writer
// catches up. Each line goes out whole, in one write with the others of its batch. Any thread may
// log.
//
//   2025-03-14T19:02:11.408+0300 192.168.1.23 GET /Masa 200 1.9ms 1543B
//   2025-03-14T19:02:12.051+0300 192.168.1.23 POST /Adisyon 500 3.1ms 298B "Field 'X' not found"
class RequestLog {
 public:
  static constexpr std::size_t kMaxQueued = 8192;
  // How long a request's line may wait to be written: the writer takes the
  // queue in batches, and a busy service costs it one wake-up per batch.
  static constexpr std::chrono::milliseconds kWriteEvery{50};
  // Queued lines that wake the writer before kWriteEvery is up.
  static constexpr std::size_t kWakeAt = kMaxQueued / 4;

  explicit RequestLog(int fd = STDERR_FILENO);
  RequestLog(const RequestLog&) = delete;
  RequestLog& operator=(const RequestLog&) = delete;
  ~RequestLog();  // writes what is queued, then ends its thread

  // Time, client, method, path, status, milliseconds, body bytes; for a 500,
  // the error's message as its page or text carried it. Never throws.
  void request(const web::AnswerSent& sent) noexcept;
  // A line of the host's own, after the time; never dropped.
  void note(std::string text);

 private:
  struct Line {
    std::chrono::system_clock::time_point at;
    std::string client, method, path;
    int status = 0;
    std::chrono::microseconds took{0};
    std::size_t bytes = 0;
    std::string text;  // the error's message, or a note's text when there is no request
    bool is_note = false;
  };
  void queue(Line line, bool may_drop);
  void write_lines();
  static void format(const Line& line, std::string& out);

  int fd_;
  std::mutex mutex_;
  std::condition_variable waiting_;
  std::vector<Line> queued_;
  std::size_t dropped_ = 0;
  bool note_queued_ = false;  // written at once: start and stop lines are not held back
  bool stopping_ = false;
  std::thread writer_;  // last: started once the rest is there
};
