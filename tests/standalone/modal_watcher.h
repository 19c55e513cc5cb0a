#pragma once

#include <string>
#include <vector>

// Confirms every modal box that comes up while the window's loop runs, as a
// user pressing OK would, keeping the texts it showed. The window's thread only.
class ModalWatcher {
 public:
  ModalWatcher();
  ModalWatcher(const ModalWatcher&) = delete;
  ModalWatcher& operator=(const ModalWatcher&) = delete;
  ~ModalWatcher();

  // The text of each box confirmed so far, in order.
  const std::vector<std::string>& texts() const { return texts_; }
  void clear() { texts_.clear(); }

 private:
  static void look(void* self);

  std::vector<std::string> texts_;
};
