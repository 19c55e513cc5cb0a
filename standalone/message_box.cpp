#include "standalone/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kTextSize = 11;

}  // namespace

void ShowMessage(const std::string& text) {
  fl_font(FL_HELVETICA, kTextSize);
  int text_w = 0, text_h = 0;
  fl_measure(text.c_str(), text_w, text_h, 0);
  const int w = std::max(text_w, kButtonWidth) + 2 * kMargin;
  const int h = text_h + kButtonHeight + 3 * kMargin;

  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  Fl_Window box(sx + (sw - w) / 2, sy + (sh - h) / 2, w, h, "s_TavrinREST");
  Fl_Box message(kMargin, kMargin, w - 2 * kMargin, text_h);
  message.copy_label(text.c_str());
  message.labelsize(kTextSize);
  message.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  Fl_Return_Button ok((w - kButtonWidth) / 2, h - kMargin - kButtonHeight, kButtonWidth,
                      kButtonHeight, "OK");
  ok.labelsize(kTextSize);
  ok.callback([](Fl_Widget* button, void*) { button->window()->hide(); });
  box.end();
  box.set_modal();
  box.show();
  while (box.shown()) Fl::wait();
}
