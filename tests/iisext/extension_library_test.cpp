#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "host/extension_library.h"
#include "tests/iisext/extension_folder.h"
#include "tests/support/regional_run.h"

namespace {

// The extension loaded into this process, as a web server loads it.
class ExtensionLibraryTest : public testing::Test {
 protected:
  ExtensionFolder folder_;
  ExtensionLibrary extension_{folder_.library()};
};

// The answer as the host passes it on, whichever thread gives it.
web::WireAnswer answer_of(ExtensionLibrary& extension, const web::Request& request) {
  std::promise<web::WireAnswer> answer;
  extension.serve(request, [&answer](web::WireAnswer given) { answer.set_value(std::move(given)); });
  return answer.get_future().get();
}

TEST_F(ExtensionLibraryTest, ReportsVersionTwoWithoutADescription) {
  const isapi::ExtensionVersion version = extension_.version();
  EXPECT_EQ(2, version.major);
  EXPECT_EQ(0, version.minor);
  EXPECT_EQ("", version.description);
}

TEST_F(ExtensionLibraryTest, AnswersOnItsWorkersAndWritesTheContentTypeAsSet) {
  extension_.version();
  const web::WireAnswer answer = answer_of(extension_, web::Request("GET", "/Masa", "", {}, ""));
  EXPECT_EQ(200, answer.status);
  EXPECT_THAT(answer.headers, testing::Contains(testing::Pair(
                                  "Content-Type", "application/JSON ; charset = UTF8")));
  EXPECT_THAT(answer.body, testing::HasSubstr(R"("MASA_ADI":"Salon 1","ACIK_KAPALI":"1","TUTAR":")" +
                                              regional_run().json_amount("0.00")));
}

// A request that stays in the extension until the test lets it go.
class HeldRequest {
 public:
  HeldRequest() {
    ecb_.method = "GET";
    ecb_.path_info = "/";
    ecb_.write_headers = [this](int, std::string_view) {
      std::unique_lock lock(mutex_);
      entered_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    };
    ecb_.write_body = [](std::string_view) {};
    ecb_.end_request = [this] {
      std::lock_guard lock(mutex_);
      ended_ = true;
    };
  }
  isapi::ExtensionControlBlock* ecb() { return &ecb_; }
  void wait_until_entered() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return entered_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  bool ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 private:
  isapi::ExtensionControlBlock ecb_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, released_ = false, ended_ = false;
};

TEST_F(ExtensionLibraryTest, TerminateWaitsForTheRequestsBeingAnswered) {
  extension_.version();
  // The same library, already loaded: its own entry point, for a request we hold.
  void* library = dlopen(folder_.library().c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(nullptr, library);
  auto* proc = reinterpret_cast<isapi::HttpExtensionProcProc*>(dlsym(library, "HttpExtensionProc"));
  HeldRequest held;
  ASSERT_EQ(isapi::ExtensionStatus::pending, proc(held.ecb()));
  held.wait_until_entered();

  std::future<bool> terminated = std::async(std::launch::async, [&] {
    const bool in_time = extension_.terminate();
    return in_time && held.ended();
  });
  // Still held, so terminate must still be waiting; a wrong one would be back by now.
  EXPECT_EQ(std::future_status::timeout, terminated.wait_for(std::chrono::milliseconds(200)));
  held.release();
  EXPECT_TRUE(terminated.get());
  // After termination no request is taken any more; the host answers it with 500.
  HeldRequest late;
  EXPECT_EQ(isapi::ExtensionStatus::error, proc(late.ecb()));
  EXPECT_EQ(500, answer_of(extension_, web::Request("GET", "/Masa", "", {}, "")).status);
  dlclose(library);
}

}  // namespace
