// s_TavrinREST: the service as a window program with its own HTTP server.

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "platform/text/fill.h"
#include "platform/web/request_handler.h"
#include "rest/WebModuleUnit1.h"
#include "standalone/FormUnit1.h"
#include "standalone/messages.h"
#include "standalone/stop_signals.h"
#include "startup/host_context.h"
#include "startup/module_file.h"
#include "tavrin_version.h"

namespace {

// FLTK ends the process with a terse line when there is no display; say why
// first. The probe is closed only once FLTK holds its own connection: an X
// server left without clients resets itself (Xvfb does), and refuses the
// connection that comes next.
bool open_display() {
  Display* probe = XOpenDisplay(nullptr);
  if (probe == nullptr) return false;
  fl_open_display();
  XCloseDisplay(probe);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("s_TavrinREST (TavrinREST) %s\n", kTavrinVersion);
    return 0;
  }
  const StopSignals stop_signals;  // before any thread starts
  if (!open_display()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s\n", text::fill(kNoDisplay, {display ? display : ""}).c_str());
    return 1;
  }
  // Before any window: every request the server ever hands on meets TWebModule1.
  const ServiceContext context = host_context();
  web::RequestHandler handler(WebModuleClass(context));
  {
    TForm1 form(handler, module_file(), context.regional);
    Form1 = &form;
    // A signal while the window was being made closed at most a message box.
    if (!stop_signals.requested()) {
      form.show();
      Fl::run();
    }
    Form1 = nullptr;
  }  // the window goes first, and its server with it, waiting for its request threads
  s_DM.reset();
  return 0;
}
