#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>

#include <memory>
#include <string>

#include "platform/locale/regional_settings.h"
#include "platform/web/http_server.h"
#include "platform/web/request_handler.h"
#include "standalone/application_events.h"
#include "standalone/combo_box.h"

// The control window of s_TavrinREST: starts and stops the HTTP server on the
// port in the port box, opens the root page in a browser and lists
// database.txt. Owns the server; borrows the request handler, which must
// outlive it. Creating it creates s_DM and connects the databases (FormCreate);
// s_DM must be freed only after the window. The window's thread only.
class TForm1 : public Fl_Double_Window {
 public:
  // exe_name: the running program's path; database.txt is read beside it, in
  // the code set of regional unless marked otherwise.
  TForm1(web::RequestHandler& handler, std::string exe_name, locale::RegionalSettings regional);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;  // stops the server, waiting for its request threads

  // Makes the server and s_DM and connects the databases; one message box on failure.
  void FormCreate(Fl_Widget* Sender);
  void ButtonStartClick(Fl_Widget* Sender);        // StartServer
  void ButtonStopClick(Fl_Widget* Sender);         // stops listening; the port is free again
  void ButtonOpenBrowserClick(Fl_Widget* Sender);  // StartServer, then the root page
  // Start and the port box are enabled while the server is stopped, Stop while it listens.
  void ApplicationEvents1Idle(Fl_Widget* Sender, bool& Done);
  void StartServer();  // nothing when listening; throws the conversion or socket error

  // In declaration order, which is also the tab order.
  Fl_Button ButtonStart;
  Fl_Button ButtonStop;
  Fl_Input EditPort;
  Fl_Box Label1;
  ApplicationEvents ApplicationEvents1;
  Fl_Button ButtonOpenBrowser;
  ComboBox ComboBox1;
  Fl_Box Label2;

 private:
  web::RequestHandler& handler_;
  const std::string exe_name_;
  const locale::RegionalSettings regional_;
  std::unique_ptr<web::HttpServer> FServer;  // last: stops before the rest goes
};

// The main window, while the program runs.
extern TForm1* Form1;
