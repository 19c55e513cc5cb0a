#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "tests/iisext/extension_folder.h"
#include "tests/support/regional_run.h"
#include "tools/extension-host/extension_library.h"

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
  extension.serve(request,
                  [&answer](web::WireAnswer given) { answer.set_value(std::move(given)); });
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
  EXPECT_THAT(answer.body,
              testing::HasSubstr(R"("MASA_ADI":"Salon 1","ACIK_KAPALI":"1","TUTAR":")" +
                                 regional_run().json_amount("0.00")));
}

// A request that stays in the extension until the test lets it go, once it is
// answered with 200; the statuses it was answered with are kept.
class HeldRequest {
 public:
  HeldRequest() {
    ecb_.method = "GET";
    ecb_.path_info = "/";
    ecb_.write_headers = [this](int status, std::string_view) {
      std::unique_lock lock(mutex_);
      statuses_.push_back(status);
      if (status != 200) return;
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
  std::vector<int> statuses() {
    std::lock_guard lock(mutex_);
    return statuses_;
  }

 private:
  isapi::ExtensionControlBlock ecb_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, released_ = false, ended_ = false;
  std::vector<int> statuses_;
};

// The extension's own entry point, for requests we make by hand.
isapi::HttpExtensionProcProc* extension_proc(const std::string& library) {
  void* loaded = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);  // the host loaded it
  return loaded
             ? reinterpret_cast<isapi::HttpExtensionProcProc*>(dlsym(loaded, "HttpExtensionProc"))
             : nullptr;
}

TEST_F(ExtensionLibraryTest, TerminateWaitsForTheRequestsBeingAnswered) {
  extension_.version();
  auto* proc = extension_proc(folder_.library());
  ASSERT_NE(nullptr, proc);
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
}

// Every worker busy and the waiting places full: the next request is answered
// 503 at once, on the caller's thread, and never run later; those waiting are.
TEST_F(ExtensionLibraryTest, ARequestPastThoseThatMayWaitIsAnsweredAtOnceAndNeverRun) {
  extension_.version();
  auto* proc = extension_proc(folder_.library());
  ASSERT_NE(nullptr, proc);
  std::vector<std::unique_ptr<HeldRequest>> taken;
  auto refused = std::make_unique<HeldRequest>();
  while (taken.size() < 1000 && proc(refused->ecb()) == isapi::ExtensionStatus::pending) {
    taken.push_back(std::move(refused));
    refused = std::make_unique<HeldRequest>();
  }
  EXPECT_GE(taken.size(), 25u);  // the workers at least
  EXPECT_LT(taken.size(), 1000u) << "no request was refused";
  EXPECT_EQ(std::vector<int>{503}, refused->statuses());
  EXPECT_TRUE(refused->ended());

  for (auto& held : taken) held->release();
  EXPECT_TRUE(extension_.terminate());
  for (auto& held : taken) EXPECT_TRUE(held->ended());
  EXPECT_EQ(std::vector<int>{503}, refused->statuses()) << "the refused request ran later";
}

// The host says the client has gone: the extension runs nothing for it.
TEST_F(ExtensionLibraryTest, NothingRunsForAClientTheHostSaysHasGone) {
  extension_.version();
  web::Request request("GET", "/Masa", "", {}, "");
  request.set_client_gone_probe([] { return true; });
  const web::WireAnswer answer = answer_of(extension_, request);
  EXPECT_EQ(500, answer.status);
  EXPECT_THAT(answer.body, testing::HasSubstr("The client closed the connection"));
}

}  // namespace
