#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "datamodule/read_paths.h"
#include "tests/support/second_attachment.h"
#include "tests/support/test_database.h"

namespace {

std::string first_product(ReadPath& path) {
  path.qryStok.close();
  path.qryStok.open();
  return path.qryStok.field_by_name("STOK_ADI").as_string();
}

class ReadPathsTest : public testing::Test {
 protected:
  TestDatabase db_{TestDatabase::Contents::demo};
};

// The embedded engine lets one process open a file, but that process as often
// as it likes: three listings hold three attachments to it at once.
TEST_F(ReadPathsTest, PathsRunSideBySideOnTheEmbeddedFileAndNoMoreThanTheMost) {
  ReadPaths paths(3);
  std::barrier all_in(3);
  std::atomic<int> inside = 0;
  std::promise<void> fourth_started;
  std::atomic<bool> fourth_ran = false;
  std::set<const ReadPath*> seen;
  std::mutex seen_mutex;
  auto listing = [&] {
    paths.run(db_.main_path(), [&](ReadPath& path) {
      EXPECT_FALSE(first_product(path).empty());
      {
        std::lock_guard lock(seen_mutex);
        seen.insert(&path);
      }
      ++inside;
      all_in.arrive_and_wait();  // all three hold their attachments now
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_FALSE(fourth_ran) << "a fourth path was made";
      all_in.arrive_and_wait();  // none gives its path back before all have looked
    });
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back(listing);
  std::thread fourth([&] {
    while (inside < 3) std::this_thread::yield();
    paths.run(db_.main_path(), [&](ReadPath& path) {
      fourth_ran = true;
      EXPECT_FALSE(first_product(path).empty());
    });
  });
  for (std::thread& t : threads) t.join();
  fourth.join();
  EXPECT_TRUE(fourth_ran);
  EXPECT_EQ(3u, seen.size());

  SecondAttachment till(db_.main_path());
  EXPECT_EQ("3", till.read("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                           "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
}

TEST_F(ReadPathsTest, AListingSeesWhatAnotherProgramCommittedSince) {
  ReadPaths paths(1);
  SecondAttachment till(db_.main_path());
  till.execute("UPDATE T_STOK SET STOK_ADI = 'Künefe'");
  paths.run(db_.main_path(), [](ReadPath& path) { EXPECT_EQ("Künefe", first_product(path)); });
  till.execute("UPDATE T_STOK SET STOK_ADI = 'Çay'");
  paths.run(db_.main_path(), [](ReadPath& path) { EXPECT_EQ("Çay", first_product(path)); });
}

TEST_F(ReadPathsTest, ANewDatabaseNameLeavesTheOldAttachment) {
  TestDatabase other(TestDatabase::Contents::schema);  // no products
  ReadPaths paths(1);
  paths.run(db_.main_path(), [](ReadPath& path) { EXPECT_FALSE(first_product(path).empty()); });
  paths.run(other.main_path(), [](ReadPath& path) {
    path.qryStok.close();
    path.qryStok.open();
    EXPECT_TRUE(path.qryStok.eof());
  });
}

}  // namespace
