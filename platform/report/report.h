#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/locale/regional_settings.h"
#include "platform/report/design.h"
#include "platform/report/prepared_page.h"
#include "platform/report/print_options.h"
#include "platform/report/report_dataset.h"

namespace report {

// A report: a design loaded from a template, laid out over report datasets
// into pages, printed as a PDF on a CUPS queue. Borrows its report datasets,
// which must outlive it. One thread at a time: callers serialise prints.
//
//   report.load_from_file(folder + "/mutfakfisi.fr3");
//   report.print_options().printer = "mutfak";
//   report.prepare_report(true, regional);
//   report.print();
class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Makes a report dataset reachable by its user name from every template.
  void add_dataset(ReportDataset& dataset);

  // Replaces the whole design, the print options and the prepared pages with
  // the file's. A missing file is no error: the report is left empty and
  // false returned. Throws ReportError, the report left empty, for a file
  // that is not a template or that names a font the machine does not have.
  bool load_from_file(const std::string& path);
  PrintOptions& print_options() { return options_; }

  // Lays the design out over the bound datasets, after the pages of the last
  // preparation unless `clear_last_report`; dates, times and amounts in
  // `regional`. Throws ReportError for a dataset that the report lacks or that
  // is unbound; the datasets' own errors pass.
  void prepare_report(bool clear_last_report, const locale::RegionalSettings& regional);
  const std::vector<PreparedPage>& prepared_pages() const { return pages_; }

  // Prints the prepared pages on print_options().printer, with no dialog;
  // returns the CUPS job id. Throws ReportError when there are no pages
  // (naming the template) and when printing fails (naming the printer).
  int print();

 private:
  ReportDataset& find_dataset(const std::string& user_name) const;
  void require_fonts(const Design& design) const;

  std::vector<ReportDataset*> datasets_;
  std::string template_path_;
  std::optional<Design> design_;  // nothing: no template loaded or found
  PrintOptions options_;
  std::vector<PreparedPage> pages_;
};

}  // namespace report
