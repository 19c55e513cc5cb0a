#include "platform/report/report.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/report/cups_print.h"
#include "platform/report/installed_fonts.h"
#include "platform/report/messages.h"
#include "platform/report/page_builder.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report_error.h"
#include "platform/report/template_reader.h"
#include "platform/text/case_blind.h"

namespace report {
namespace {

// A PDF file of our own in the temporary folder, removed on every way out.
class TemporaryPdf {
 public:
  TemporaryPdf() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string name = (folder / "tavrin-report-XXXXXX.pdf").string();
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) throw ReportError(fill(kPrintoutNotWritten, {name, std::strerror(errno)}));
    close(fd);
    path_ = name;
  }
  ~TemporaryPdf() { unlink(path_.c_str()); }
  TemporaryPdf(const TemporaryPdf&) = delete;
  TemporaryPdf& operator=(const TemporaryPdf&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void Report::add_dataset(ReportDataset& dataset) { datasets_.push_back(&dataset); }

bool Report::load_from_file(const std::string& path) {
  template_path_ = path;
  design_.reset();
  options_ = {};
  pages_.clear();
  std::optional<Design> design = read_template(path);
  if (design) require_fonts(*design);
  design_ = std::move(design);
  return design_.has_value();
}

void Report::require_fonts(const Design& design) const {
  // Another face would not print silently: on a 58 mm roll a wider one wraps
  // every line, and the first test print says what to install.
  std::set<std::string> checked;
  for (const PageDesign& page : design.pages)
    for (const Band& band : page.bands)
      for (const BandObject& object : band.objects) {
        const std::string& family = object.font.family;
        if (object.kind == BandObject::Kind::text && checked.insert(family).second &&
            !font_installed(family))
          throw ReportError(fill(kFontNotInstalled, {template_path_, family}));
      }
}

ReportDataset& Report::find_dataset(const std::string& user_name) const {
  for (ReportDataset* dataset : datasets_)
    if (text::equals_ignoring_case(dataset->user_name(), user_name)) return *dataset;
  throw ReportError(fill(kUnknownDataset, {template_path_, user_name}));
}

void Report::prepare_report(bool clear_last_report, const locale::RegionalSettings& regional) {
  if (clear_last_report) pages_.clear();
  if (!design_) return;
  PageBuilder builder(
      [this](const std::string& name) -> ReportDataset& { return find_dataset(name); },
      locale::DateTime::now(), regional);
  for (PreparedPage& page : builder.build(*design_)) pages_.push_back(std::move(page));
}

int Report::print() {
  if (pages_.empty())
    throw ReportError(fill(design_ ? kNoPreparedPages : kTemplateNotFound, {template_path_}));
  const TemporaryPdf pdf;
  write_pdf(pages_, pdf.path());
  return print_file(options_.printer, pdf.path(),
                    std::filesystem::path(template_path_).stem().string());
}

}  // namespace report
