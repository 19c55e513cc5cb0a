#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

// The catalogue queries a listing reads: the data module's own, or a read path's.
struct CatalogueQueries {
  db::Query& qryGrup;
  db::Query& qryStok;
  db::Query& qryGarson;
};

// A read-only way into the main database beside the data module's own: an
// attachment of its own, a transaction that only reads (read committed, so it
// sees what every commit left, as the data module's does) and the catalogue
// queries declared as the data module declares them, so their answers and
// their messages are the same.
class ReadPath {
 public:
  ReadPath();
  ReadPath(const ReadPath&) = delete;
  ReadPath& operator=(const ReadPath&) = delete;

  // Points the attachment at `database_name`; a new name drops the old attachment.
  void aim(const std::string& database_name);
  // As the data module after a failed request: statements prepared afresh and,
  // when the connection was lost, a dead attachment dropped, so that the next
  // listing connects again.
  void recover_from_failure(bool connection_lost);
  CatalogueQueries catalogue() { return {qryGrup, qryStok, qryGarson}; }

  db::Connection IBDatabase1;
  db::Transaction IBTransaction1;
  db::Query qryGrup;
  db::Query qryStok;
  db::Query qryGarson;
  std::chrono::steady_clock::time_point last_used;
};

// A few read paths, opened as listings need them: a listing takes a free one,
// or waits for one when all are busy. Any thread may call run.
class ReadPaths {
 public:
  // How many paths the machine gets unless TAVRINREST_READ_ATTACHMENTS says (0: none,
  // every listing on the data module; at most kMost).
  static std::size_t configured();
  static constexpr std::size_t kMost = 16;

  explicit ReadPaths(std::size_t most) : most_(most) {}
  ReadPaths(const ReadPaths&) = delete;
  ReadPaths& operator=(const ReadPaths&) = delete;

  std::size_t most() const { return most_; }
  // Runs work on a path aimed at `database_name`. A path idle a while asks
  // the server first whether its attachment lives (a server restarted
  // meanwhile leaves it dead without knowing); a failure leaves the path
  // recovered and goes on to the caller.
  void run(const std::string& database_name, const std::function<void(ReadPath&)>& work);

 private:
  std::unique_ptr<ReadPath> take();
  void give_back(std::unique_ptr<ReadPath> path);

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<ReadPath>> free_;  // the last used on top: its caches are warm
  std::size_t made_ = 0;
};
