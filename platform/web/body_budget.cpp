#include "platform/web/body_budget.h"

namespace web {

bool BodyBudget::take(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  if (bytes > left_) return false;
  left_ -= bytes;
  return true;
}

void BodyBudget::give_back(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  left_ += bytes;
}

}  // namespace web
