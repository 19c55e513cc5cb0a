#include "platform/web/request_deadline.h"

#include <sys/socket.h>

#include <algorithm>
#include <memory>

namespace web {

struct RequestDeadline::Watched {
  const int socket;
  const std::chrono::steady_clock::time_point due;
};

RequestDeadline::RequestDeadline(std::chrono::steady_clock::duration deadline)
    : deadline_(deadline), thread_(&RequestDeadline::cut_late_ones, this) {}

RequestDeadline::~RequestDeadline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
}

RequestDeadline::Watched* RequestDeadline::watch(int socket) {
  auto watched =
      std::make_unique<Watched>(Watched{socket, std::chrono::steady_clock::now() + deadline_});
  std::lock_guard lock(mutex_);
  waiting_.push_back(watched.get());
  // One deadline for all: a newcomer is due after the others, so only an idle watch needs waking.
  if (waiting_.size() == 1) changed_.notify_one();
  return watched.release();
}

void RequestDeadline::arrived(Watched* watched) {
  std::lock_guard lock(mutex_);
  unwatch(watched);
}

void RequestDeadline::forget(Watched* watched) noexcept {
  {
    std::lock_guard lock(mutex_);
    unwatch(watched);
  }
  delete watched;
}

void RequestDeadline::unwatch(Watched* watched) {
  const auto it = std::find(waiting_.begin(), waiting_.end(), watched);
  if (it != waiting_.end()) waiting_.erase(it);
}

void RequestDeadline::cut_late_ones() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (waiting_.empty()) {
      changed_.wait(lock);
      continue;
    }
    Watched* oldest = waiting_.front();
    const std::chrono::steady_clock::time_point due = oldest->due;  // it may be forgotten meanwhile
    if (std::chrono::steady_clock::now() < due) {
      changed_.wait_until(lock, due);
      continue;
    }
    // The server sees its client end and closes the connection itself; the
    // socket stays open until then, as forget() comes before the close.
    shutdown(oldest->socket, SHUT_RDWR);
    waiting_.erase(waiting_.begin());
  }
}

}  // namespace web
