#pragma once

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The jobs that the tests' CUPS backend wrote for one queue (scripts/start-cups
// sets the queues up: "tavrin-test", "mutfak", "adisyon"), read back as text.
// Jobs already there when this object was made do not count as new. Test
// processes run side by side and share the queues: wait for a job by its id,
// or for a new job that carries a text of the test's own (a table's name).
// A queue of a test's own CUPS writes under a folder of its own.
class PrintedJobs {
 public:
  static constexpr std::string_view kFolder = "/var/tmp/tavrin-print";
  static constexpr std::chrono::seconds kPatience{30};

  explicit PrintedJobs(std::string queue, std::filesystem::path folder = kFolder);

  std::filesystem::path job_file(int job) const;
  // The job's printout as text; throws std::runtime_error when it does not
  // come within `patience`.
  std::string wait_for_text(int job, std::chrono::seconds patience = kPatience) const;
  // The text of the first new job, oldest first, that contains `marker`; new
  // jobs without it are someone else's and are passed over for good.
  std::string wait_for_text_containing(std::string_view marker,
                                       std::chrono::seconds patience = kPatience);
  // A PDF's text as pdftotext gives it with its layout kept.
  static std::string text_of(const std::filesystem::path& pdf);
  // Each page's width and height in millimetres, as pdfinfo gives them.
  struct PageSize {
    double width = 0, height = 0;
  };
  static std::vector<PageSize> page_sizes(const std::filesystem::path& pdf);
  // The file of the last job that wait_for_text_containing returned.
  const std::filesystem::path& last_found() const { return last_found_; }

 private:
  std::set<int> job_numbers() const;

  std::string queue_;
  std::filesystem::path folder_;  // the queue's printouts are in folder_/queue_
  std::set<int> seen_;
  std::filesystem::path last_found_;
};
