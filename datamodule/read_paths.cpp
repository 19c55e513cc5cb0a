#include "datamodule/read_paths.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "datamodule/declarations.h"

ReadPath::ReadPath()
    : IBDatabase1("IBDatabase1"),
      IBTransaction1("IBTransaction1", IBDatabase1),
      qryGrup("qryGrup", IBDatabase1, IBTransaction1, qryGrup_sql(), qryGrup_fields()),
      qryStok("qryStok", IBDatabase1, IBTransaction1, qryStok_sql()),
      qryGarson("qryGarson", IBDatabase1, IBTransaction1, qryGarson_sql(), qryGarson_fields()) {
  IBDatabase1.set_params(login_params());
  // Only reading: a read-only read committed transaction holds back no garbage
  // collection of the rows the till changes, however long it stays open.
  std::vector<std::string> params = transaction_params();
  params.emplace_back("read");
  IBTransaction1.set_params(std::move(params));
}

void ReadPath::aim(const std::string& database_name) {
  if (IBDatabase1.database_name() == database_name) return;
  IBDatabase1.drop_attachment();
  IBDatabase1.set_database_name(database_name);
}

void ReadPath::recover_from_failure(bool connection_lost) {
  for (db::Query* q : {&qryGrup, &qryStok, &qryGarson}) q->forget_statements();
  // A refused value costs no round trip.
  if (connection_lost) IBDatabase1.drop_if_lost();
}

std::size_t ReadPaths::configured() {
  if (const char* text = std::getenv("TAVRINREST_READ_ATTACHMENTS");
      text != nullptr && *text != 0) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(text, &end, 10);
    if (*end == 0) return std::min<std::size_t>(n, kMost);
  }
  // One listing in the engine and one in our rows and JSON per pair of CPUs is
  // what this machine can run side by side; the data module's own path runs too.
  const std::size_t cpus = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(cpus / 2, 1, 4);
}

void ReadPaths::run(const std::string& database_name, const std::function<void(ReadPath&)>& work) {
  std::unique_ptr<ReadPath> path = take();
  struct GiveBack {
    ReadPaths& paths;
    std::unique_ptr<ReadPath>& path;
    ~GiveBack() {
      path->last_used = std::chrono::steady_clock::now();
      paths.give_back(std::move(path));
    }
  } give_back{*this, path};
  path->aim(database_name);
  path->IBDatabase1.drop_if_lost_after_idle(path->last_used);
  try {
    work(*path);
  } catch (...) {
    path->recover_from_failure(db::connection_lost(std::current_exception()));
    throw;
  }
}

std::unique_ptr<ReadPath> ReadPaths::take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !free_.empty() || made_ < most_; });
  if (!free_.empty()) {
    std::unique_ptr<ReadPath> path = std::move(free_.back());
    free_.pop_back();
    return path;
  }
  ++made_;
  lock.unlock();
  try {
    return std::make_unique<ReadPath>();
  } catch (...) {
    lock.lock();
    --made_;
    freed_.notify_one();
    throw;
  }
}

void ReadPaths::give_back(std::unique_ptr<ReadPath> path) {
  {
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(path));
  }
  freed_.notify_one();
}
