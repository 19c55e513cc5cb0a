#include "standalone/stop_signals.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <pthread.h>

namespace {

// On the window's thread. Message boxes go too, so a box that waits for OK
// does not keep the program from ending.
void close_every_window(void*) {
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

}  // namespace

StopSignals::StopSignals() {
  sigemptyset(&signals_);
  sigaddset(&signals_, SIGTERM);
  sigaddset(&signals_, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  // Fl::awake reaches the loop only once FLTK's lock has been set up.
  Fl::lock();
  waiter_ = std::thread([this] { wait(); });
}

StopSignals::~StopSignals() {
  ending_ = true;
  // Wakes the waiter if no signal has come; it takes it for the end of its work.
  pthread_kill(waiter_.native_handle(), SIGTERM);
  waiter_.join();
}

void StopSignals::wait() {
  int signal = 0;
  sigwait(&signals_, &signal);
  if (ending_) return;
  requested_ = true;
  Fl::awake(close_every_window, nullptr);
}
