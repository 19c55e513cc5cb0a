#pragma once

#include <functional>

class Fl_Widget;

// Delivers the application's idle moment: once after each round of events,
// when the window's thread has emptied its queue. Not a busy idle loop, so a
// window at rest takes no processor time.
class ApplicationEvents {
 public:
  using IdleEvent = std::function<void(Fl_Widget* Sender, bool& Done)>;

  explicit ApplicationEvents(IdleEvent OnIdle);
  ApplicationEvents(const ApplicationEvents&) = delete;
  ApplicationEvents& operator=(const ApplicationEvents&) = delete;
  ~ApplicationEvents();

 private:
  static void idle(void* self);

  IdleEvent OnIdle_;
};
