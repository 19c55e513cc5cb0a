#pragma once

#include <cstddef>
#include <mutex>

namespace web {

// The bytes that request bodies in flight may hold together, shared by the
// connections of a server. Any thread may call it.
class BodyBudget {
 public:
  explicit BodyBudget(std::size_t bytes) : left_(bytes) {}
  BodyBudget(const BodyBudget&) = delete;
  BodyBudget& operator=(const BodyBudget&) = delete;

  bool take(std::size_t bytes);       // false, taking nothing, when fewer are left
  void give_back(std::size_t bytes);  // what a take() got, once its request has ended

 private:
  std::mutex mutex_;
  std::size_t left_;
};

}  // namespace web
