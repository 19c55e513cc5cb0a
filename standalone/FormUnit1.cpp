#include "standalone/FormUnit1.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <exception>

#include "datamodule/u_s_DM.h"
#include "standalone/message_box.h"
#include "standalone/messages.h"
#include "standalone/str_to_int.h"
#include "startup/connect_databases.h"
#include "startup/database_list.h"
#include "startup/messages.h"

extern char** environ;

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 558;
constexpr int kClientHeight = 287;
constexpr int kFontSize = 11;  // Tahoma 8 pt at 96 dpi; Helvetica is Linux's sans of that height
const Fl_Color kMaroon = fl_rgb_color(0x80, 0x00, 0x00);
constexpr const char* kBrowserHost = "localhost";

// An exception that leaves a handler goes to the standard error box; the program goes on.
template <class Handler>
void run_handler(Handler handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    fl_alert("%s", e.what());
  }
}

template <void (TForm1::*Handler)(Fl_Widget*)>
void on_click(Fl_Widget* sender, void* form) {
  run_handler([&] { (static_cast<TForm1*>(form)->*Handler)(sender); });
}

void style(Fl_Widget& w, Fl_Font font, int size, Fl_Color colour) {
  w.labelfont(font);
  w.labelsize(size);
  w.labelcolor(colour);
}

// The browser opens on its own, detached from us; a shell in between puts it
// in the background so nothing is left for us to wait for. It starts with no
// signal blocked: the program blocks its stop signals, and a browser that
// inherited that could not be stopped by them.
void open_in_browser(const std::string& url) {
  const char* argv[] = {"sh", "-c",        "xdg-open \"$1\" >/dev/null 2>&1 &",
                        "sh", url.c_str(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t shell = 0;
  if (posix_spawnp(&shell, "sh", nullptr, &attributes, const_cast<char**>(argv), environ) == 0)
    waitpid(shell, nullptr, 0);
  posix_spawnattr_destroy(&attributes);
}

// Only the close box closes the window; Escape does not.
void close_window(Fl_Widget* window, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  window->hide();
}

}  // namespace

TForm1::TForm1(web::RequestHandler& handler, std::string exe_name,
               locale::RegionalSettings regional)
    : Fl_Double_Window(kClientWidth, kClientHeight, kAppCaption.data()),
      ButtonStart(24, 8, 177, 65, "Start"),
      ButtonStop(217, 8, 75, 65, "Stop"),
      EditPort(24, 124, 121, 27),
      Label1(24, 104, 29, 19, "Port"),
      ApplicationEvents1(
          [this](Fl_Widget* Sender, bool& Done) { ApplicationEvents1Idle(Sender, Done); }),
      ButtonOpenBrowser(24, 166, 188, 35, "Open Browser"),
      ComboBox1(24, 232, 505, 27),
      Label2(24, 207, 78, 19, "DataBase"),
      handler_(handler),
      exe_name_(std::move(exe_name)),
      regional_(std::move(regional)) {
  // Sizeable, but nothing follows the border: the corner box takes every resize.
  resizable(new Fl_Box(kClientWidth, kClientHeight, 0, 0));
  end();
  size_range(1, 1);
  color(FL_SELECTION_COLOR);
  style(*this, FL_HELVETICA, kFontSize, FL_FOREGROUND_COLOR);
  callback(close_window);

  style(ButtonStart, FL_HELVETICA_BOLD, 16, FL_FOREGROUND_COLOR);
  ButtonStart.callback(on_click<&TForm1::ButtonStartClick>, this);
  style(ButtonStop, FL_HELVETICA_BOLD, 16, kMaroon);
  ButtonStop.callback(on_click<&TForm1::ButtonStopClick>, this);
  style(Label1, FL_HELVETICA, 16, FL_WHITE);
  Label1.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  EditPort.textfont(FL_HELVETICA_BOLD);
  EditPort.textsize(16);
  EditPort.value("8080");
  style(ButtonOpenBrowser, FL_HELVETICA_BOLD, 12, FL_FOREGROUND_COLOR);
  ButtonOpenBrowser.callback(on_click<&TForm1::ButtonOpenBrowserClick>, this);
  style(Label2, FL_HELVETICA_BOLD, 16, FL_WHITE);
  Label2.align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  ComboBox1.textfont(FL_HELVETICA_BOLD);
  ComboBox1.textsize(16);

  int sx, sy, sw, sh;
  Fl::screen_xywh(sx, sy, sw, sh);
  position(sx + (sw - w()) / 2, sy + (sh - h()) / 2);

  run_handler([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(Fl_Widget*) {
  FServer = std::make_unique<web::HttpServer>(handler_);
  OpenedDataModule opened = open_data_module(database_list_beside(exe_name_),
                                             ConnectPolicy::stop_at_first_failure, regional_);
  ComboBox1.set_items(std::move(opened.databases));
  if (opened.failures.empty()) return;
  // The box keeps to its one sentence; whoever runs the program finds the cause here.
  log_connect_failure(exe_name_, opened.failures.front());
  ShowMessage(std::string(kCheckDatabaseConnections));
}

void TForm1::ButtonStartClick(Fl_Widget*) { StartServer(); }

void TForm1::ButtonStopClick(Fl_Widget*) {
  FServer->set_active(false);
  FServer->clear_bindings();
}

void TForm1::ButtonOpenBrowserClick(Fl_Widget*) {
  StartServer();
  open_in_browser(std::string("http://") + kBrowserHost + ":" + EditPort.value());
}

void TForm1::ApplicationEvents1Idle(Fl_Widget*, bool&) {
  const bool listening = FServer && FServer->active();
  const auto enable = [](Fl_Widget& w, bool on) { on ? w.activate() : w.deactivate(); };
  enable(ButtonStart, !listening);
  enable(ButtonStop, listening);
  enable(EditPort, !listening);
}

void TForm1::StartServer() {
  if (FServer->active()) return;
  FServer->clear_bindings();
  // The server's port is 16 bits wide and keeps the low ones of a larger number.
  FServer->set_default_port(static_cast<std::uint16_t>(StrToInt(EditPort.value())));
  FServer->set_active(true);
}
