#include "standalone/application_events.h"

#include <FL/Fl.H>

ApplicationEvents::ApplicationEvents(IdleEvent OnIdle) : OnIdle_(std::move(OnIdle)) {
  Fl::add_check(&ApplicationEvents::idle, this);
}

ApplicationEvents::~ApplicationEvents() { Fl::remove_check(&ApplicationEvents::idle, this); }

void ApplicationEvents::idle(void* self) {
  bool Done = true;  // the loop waits for the next event whatever the handler says
  static_cast<ApplicationEvents*>(self)->OnIdle_(nullptr, Done);
}
