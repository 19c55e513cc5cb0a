#pragma once

#include <string>
#include <string_view>

// An empty database file made with isql-fb in a temporary folder of its own,
// with the statements of `schema` run on it; removed when this object goes.
class ScratchDatabase {
 public:
  // Throws std::runtime_error with isql's output when a statement fails.
  explicit ScratchDatabase(std::string_view schema = "");
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;
  ~ScratchDatabase();

  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};
