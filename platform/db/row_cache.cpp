#include "platform/db/row_cache.h"

#include "platform/db/statement.h"

namespace db {

namespace {

constexpr std::size_t kBufferChunks = 1000;

}  // namespace

void RowCache::start(Statement& cursor) {
  clear();
  cursor_ = &cursor;
}

void RowCache::clear() noexcept {
  if (cursor_ != nullptr) cursor_->close_cursor();
  cursor_ = nullptr;
  rows_.clear();
}

bool RowCache::reach(std::size_t i) {
  while (rows_.size() <= i && cursor_ != nullptr) {
    if (rows_.size() == rows_.capacity()) rows_.reserve(rows_.size() + kBufferChunks);
    Row row;
    if (cursor_->fetch(row)) {
      rows_.push_back(std::move(row));
    } else {
      cursor_->close_cursor();
      cursor_ = nullptr;
    }
  }
  return i < rows_.size();
}

void RowCache::fetch_all() {
  while (cursor_ != nullptr) reach(rows_.size());
}

void RowCache::insert(std::size_t at, Row row) {
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
}

}  // namespace db
