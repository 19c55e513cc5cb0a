#include "tests/support/printed_jobs.h"

#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/process.h"

namespace {

constexpr std::chrono::milliseconds kPollInterval{50};

}  // namespace

PrintedJobs::PrintedJobs(std::string queue, std::filesystem::path folder)
    : queue_(std::move(queue)), folder_(std::move(folder)), seen_(job_numbers()) {}

std::filesystem::path PrintedJobs::job_file(int job) const {
  return folder_ / queue_ / (std::to_string(job) + ".pdf");
}

std::set<int> PrintedJobs::job_numbers() const {
  std::set<int> numbers;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / queue_, error))
    if (entry.path().extension() == ".pdf") numbers.insert(std::stoi(entry.path().stem().string()));
  return numbers;
}

std::string PrintedJobs::wait_for_text(int job, std::chrono::seconds patience) const {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!std::filesystem::exists(job_file(job))) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("job " + std::to_string(job) + " of queue " + queue_ +
                               " was not printed to " + job_file(job).string());
    std::this_thread::sleep_for(kPollInterval);
  }
  return text_of(job_file(job));
}

std::string PrintedJobs::wait_for_text_containing(std::string_view marker,
                                                  std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    for (int job : job_numbers()) {
      if (!seen_.insert(job).second) continue;
      std::string text = text_of(job_file(job));
      if (text.find(marker) != std::string::npos) {
        last_found_ = job_file(job);
        return text;
      }
    }
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("no new job with \"" + std::string(marker) +
                               "\" was printed on queue " + queue_);
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string PrintedJobs::text_of(const std::filesystem::path& pdf) {
  const ProcessResult result =
      run_process({"pdftotext", "-layout", "-enc", "UTF-8", pdf.string(), "-"});
  if (result.exit_code != 0)
    throw std::runtime_error("pdftotext " + pdf.string() + ": " + result.output);
  return result.output;
}

std::vector<PrintedJobs::PageSize> PrintedJobs::page_sizes(const std::filesystem::path& pdf) {
  // "Page    1 size: 164.41 x 130.39 pts" for each page asked for.
  const ProcessResult result = run_process({"pdfinfo", "-f", "1", "-l", "100000", pdf.string()});
  if (result.exit_code != 0)
    throw std::runtime_error("pdfinfo " + pdf.string() + ": " + result.output);
  constexpr double kMillimetresPerPoint = 25.4 / 72;
  std::vector<PageSize> sizes;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string page, number, size, by, unit;
    PageSize points;
    if (words >> page >> number >> size >> points.width >> by >> points.height >> unit &&
        page == "Page" && size == "size:")
      sizes.push_back({points.width * kMillimetresPerPoint, points.height * kMillimetresPerPoint});
  }
  return sizes;
}
