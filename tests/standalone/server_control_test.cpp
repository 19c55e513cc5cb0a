// gtest first: the X11 headers below define None.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/platform/web/http_client.h"
#include "tests/platform/web/serving_fixture.h"
#include "tests/standalone/form_fixture.h"

namespace {

// Both databases connected, as on a normal start.
class ServerControlTest : public FormTest {
 protected:
  void SetUp() override {
    create_form("{main}\n{settings}\n");
    ASSERT_THAT(boxes_.texts(), testing::IsEmpty());
    idle();
  }

  void start_on(const std::string& port_text) {
    form().EditPort.value(port_text.c_str());
    form().ButtonStart.do_callback();
    idle();
  }

  bool listening_on(std::uint16_t port) const {
    try {
      return web_test::send_request(port, "GET", "/").status == 200;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

  // Start, Stop and the port box, each enabled or not.
  std::vector<bool> enabled() {
    return {form().ButtonStart.active() != 0, form().ButtonStop.active() != 0,
            form().EditPort.active() != 0};
  }
};

std::string hex(std::uint16_t port, const char* prefix) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%X", prefix, port);
  return text;
}

TEST_F(ServerControlTest, StartAndStopFollowTheServerAtTheNextIdleMoment) {
  EXPECT_EQ((std::vector<bool>{true, false, true}), enabled());
  start_on(std::to_string(web_test::unused_port()));
  EXPECT_EQ((std::vector<bool>{false, true, false}), enabled());
  form().ButtonStop.do_callback();
  idle();
  EXPECT_EQ((std::vector<bool>{true, false, true}), enabled());
  EXPECT_TRUE(form().ButtonOpenBrowser.active());
  EXPECT_TRUE(form().ComboBox1.active());
}

TEST_F(ServerControlTest, PortTextsInEveryIntegerFormStartTheServerOnThatPort) {
  for (const char* form_of : {" %u", "+%u", "$%X", "0x%X", "0X%x", "x%X"}) {
    const std::uint16_t port = web_test::unused_port();
    char text[32];
    std::snprintf(text, sizeof text, form_of, port);
    SCOPED_TRACE(text);
    start_on(text);
    EXPECT_TRUE(boxes_.texts().empty());
    EXPECT_TRUE(listening_on(port));
    form().ButtonStop.do_callback();
    EXPECT_FALSE(listening_on(port));
  }
}

TEST_F(ServerControlTest, APortTextThatIsNoIntegerShowsTheConversionErrorAndNothingStarts) {
  for (const std::string text : {"8080 ", "", "80a", "0x", "- 1", "2147483648", "$123456789"}) {
    SCOPED_TRACE("'" + text + "'");
    boxes_.clear();
    start_on(text);
    EXPECT_THAT(boxes_.texts(),
                testing::ElementsAre("'" + text + "' is not a valid integer value"));
    EXPECT_EQ((std::vector<bool>{true, false, true}), enabled());
  }
}

TEST_F(ServerControlTest, APortHeldByAnotherProgramShowsTheSocketErrorAndStartStaysEnabled) {
  // The holder takes a port of the system's choosing: one picked first and
  // bound after could be taken in between by a test running beside this one.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  socklen_t length = sizeof address;
  ASSERT_EQ(0, bind(holder, reinterpret_cast<sockaddr*>(&address), length));
  ASSERT_EQ(0, getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length));
  ASSERT_EQ(0, listen(holder, 1));
  const std::uint16_t port = ntohs(address.sin_port);
  start_on(std::to_string(port));
  close(holder);
  EXPECT_THAT(boxes_.texts(),
              testing::ElementsAre("Could not bind socket on port " + std::to_string(port) +
                                   ". Address already in use."));
  EXPECT_EQ((std::vector<bool>{true, false, true}), enabled());
  EXPECT_FALSE(listening_on(port));
}

TEST_F(ServerControlTest, StopThenStartOnANewPortListensThereOnly) {
  const std::uint16_t first = web_test::unused_port();
  start_on(std::to_string(first));
  form().ButtonStop.do_callback();
  const std::uint16_t second = web_test::unused_port();
  start_on(std::to_string(second));
  EXPECT_TRUE(listening_on(second));
  EXPECT_FALSE(listening_on(first));
}

TEST_F(ServerControlTest, StartWhileListeningDoesNotReadThePortBox) {
  const std::uint16_t port = web_test::unused_port();
  start_on(std::to_string(port));
  start_on("not a port");
  EXPECT_THAT(boxes_.texts(), testing::IsEmpty());
  EXPECT_TRUE(listening_on(port));
}

TEST_F(ServerControlTest, TheStartedServerAnswersTheDiningTablesFromTheDatabase) {
  const std::uint16_t port = web_test::unused_port();
  start_on(std::to_string(port));
  const web_test::HttpReply reply = web_test::send_request(port, "GET", "/Masa");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ("application/JSON; charset=UTF8", reply.header("Content-Type"));
  EXPECT_THAT(reply.body, testing::StartsWith(R"([{"MASA_ID":"1","MASA_ADI":"Salon 1")"));
}

// The window's toolkit puts the process under the machine's character rules,
// under which a Turkish "I" is no capital "i"; paths still match in any case.
TEST_F(ServerControlTest, ActionPathsMatchInAnyCaseUnderTheMachinesSettings) {
  const std::uint16_t port = web_test::unused_port();
  start_on(std::to_string(port));
  for (const char* path : {"/ADISYON", "/adisyon", "/ADISYONHAREKET", "/GARSON"}) {
    const web_test::HttpReply reply = web_test::send_request(port, "GET", path);
    EXPECT_EQ("application/JSON; charset=UTF8", reply.header("Content-Type")) << path;
  }
}

// A browser of our own on PATH: it notes the address it was asked to open, and
// the signals it started with blocked.
class OpenBrowserTest : public ServerControlTest {
 protected:
  void SetUp() override {
    const std::string script = database_.folder() + "/xdg-open";
    std::ofstream(script)
        << "#!/bin/sh\ngrep SigBlk /proc/self/status > \"$0.mask\"\n"
        << "printf '%s' \"$1\" > \"$0.url.part\" && mv \"$0.url.part\" \"$0.url\"\n";
    chmod(script.c_str(), 0755);
    setenv("PATH", (database_.folder() + ":" + std::getenv("PATH")).c_str(), 1);
    ServerControlTest::SetUp();
  }

  std::string opened_url() const {
    const std::string noted = database_.folder() + "/xdg-open.url";
    for (int i = 0; i < 3000 && access(noted.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(noted);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(OpenBrowserTest, StartsTheServerAndOpensTheRootPageWithThePortTextAsTyped) {
  const std::uint16_t port = web_test::unused_port();
  const std::string text = hex(port, "$");
  form().EditPort.value(text.c_str());
  form().ButtonOpenBrowser.do_callback();
  EXPECT_EQ("http://localhost:" + text, opened_url());
  EXPECT_TRUE(listening_on(port));
}

TEST_F(OpenBrowserTest, WhileListeningOnlyTheBrowserOpens) {
  const std::uint16_t port = web_test::unused_port();
  start_on(std::to_string(port));
  form().EditPort.value("typed later");
  form().ButtonOpenBrowser.do_callback();
  EXPECT_EQ("http://localhost:typed later", opened_url());
  EXPECT_THAT(boxes_.texts(), testing::IsEmpty());
  EXPECT_TRUE(listening_on(port));
}

// The program blocks its stop signals on every thread and takes them on one
// of its own; a browser that inherited that could not be stopped by them.
TEST_F(OpenBrowserTest, TheBrowserStartsWithNoSignalBlocked) {
  sigset_t stop_signals, before;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, &before);
  form().EditPort.value(std::to_string(web_test::unused_port()).c_str());
  form().ButtonOpenBrowser.do_callback();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  opened_url();
  std::ifstream mask(database_.folder() + "/xdg-open.mask");
  std::string line;
  std::getline(mask, line);
  EXPECT_EQ("SigBlk:\t0000000000000000", line);
}

TEST_F(OpenBrowserTest, AFailedStartOpensNoBrowser) {
  form().EditPort.value("eighty");
  form().ButtonOpenBrowser.do_callback();
  EXPECT_THAT(boxes_.texts(), testing::ElementsAre("'eighty' is not a valid integer value"));
}

// Keeps a picture of the window in the build's artifacts, for the eye.
TEST_F(ServerControlTest, WindowShowsItsControlsAtTheirPlaces) {
  form().show();
  idle();
  EXPECT_EQ(558, form().w());
  EXPECT_EQ(287, form().h());
  EXPECT_STREQ("TavrinPOS Mobil REST Server API V2", form().label());
  Fl_Image_Surface surface(form().w(), form().h());
  surface.set_current();
  surface.draw(&form());
  const std::unique_ptr<Fl_RGB_Image> image(surface.image());
  Fl_Display_Device::display_device()->set_current();
  ASSERT_EQ(3, image->d());
  std::ofstream picture(TAVRIN_ARTIFACT_DIR "/s_TavrinREST-window.ppm", std::ios::binary);
  picture << "P6\n" << image->w() << " " << image->h() << "\n255\n";
  picture.write(image->data()[0], std::streamsize{image->w()} * image->h() * 3);
  EXPECT_TRUE(picture.good());
}

}  // namespace
