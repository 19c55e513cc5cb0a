#pragma once

#include <sys/types.h>

#include <string>

// A virtual X display of this test's own (Xvfb on a free display number), so
// that the windows of tests running beside it neither cover the window this
// test clicks nor take its clicks. Started with -noreset: a bare X server
// resets when its last client goes, and refuses whoever connects meanwhile.
// Stopped when this object goes.
class PrivateDisplay {
 public:
  PrivateDisplay();  // throws std::runtime_error when Xvfb does not come up
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  ~PrivateDisplay();

  const std::string& name() const { return name_; }  // ":N", what DISPLAY names

 private:
  void stop() noexcept;

  std::string name_;
  pid_t pid_ = -1;
};
