#include "tests/standalone/modal_watcher.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>

namespace {

constexpr double kLookEvery = 0.02;

// The box's message: the longest label that is not on a button.
std::string message_of(const Fl_Window& box) {
  std::string text;
  for (int i = 0; i < box.children(); ++i) {
    const Fl_Widget* w = box.child(i);
    const char* label = w->label();
    if (dynamic_cast<const Fl_Box*>(w) != nullptr && label != nullptr &&
        std::string(label).size() > text.size())
      text = label;
  }
  return text;
}

}  // namespace

ModalWatcher::ModalWatcher() { Fl::add_timeout(kLookEvery, &ModalWatcher::look, this); }

ModalWatcher::~ModalWatcher() { Fl::remove_timeout(&ModalWatcher::look, this); }

void ModalWatcher::look(void* self) {
  auto* watcher = static_cast<ModalWatcher*>(self);
  if (Fl_Window* box = Fl::modal(); box != nullptr && box->shown()) {
    watcher->texts_.push_back(message_of(*box));
    box->hide();
  }
  Fl::repeat_timeout(kLookEvery, &ModalWatcher::look, self);
}
