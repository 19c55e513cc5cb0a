#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/locale/date_time.h"
#include "platform/locale/regional_settings.h"
#include "platform/report/design.h"
#include "platform/report/prepared_page.h"
#include "platform/report/report_dataset.h"

typedef struct _cairo cairo_t;

namespace report {

// Lays a design out over its report datasets into pages. Bands stack down the
// page in the design's order; a text taller than its box grows, pushing down
// the objects below it and its band; a band that does not fit on the rest of
// a page of fixed height starts a new one. Walks the master data datasets, moves no other.
class PageBuilder {
 public:
  using FindDataset = std::function<ReportDataset&(const std::string& user_name)>;

  // `now` gives [Date] and [Time] for the whole layout; they and amounts are
  // written in `regional`, which must outlive the builder.
  PageBuilder(FindDataset find_dataset, const locale::DateTime& now,
              const locale::RegionalSettings& regional);
  ~PageBuilder();
  PageBuilder(const PageBuilder&) = delete;
  PageBuilder& operator=(const PageBuilder&) = delete;

  std::vector<PreparedPage> build(const Design& design);

 private:
  void lay_out(const PageDesign& page);
  void place(const Band& band);
  void start_page();
  std::string text_of(const BandObject& object) const;

  struct DestroyCairo {
    void operator()(cairo_t* cr) const noexcept;
  };

  FindDataset find_dataset_;
  const locale::RegionalSettings& regional_;
  std::string date_text_, time_text_;
  std::unique_ptr<cairo_t, DestroyCairo> measure_;  // text heights are taken here
  std::vector<PreparedPage> pages_;
  const PageDesign* page_ = nullptr;
  double y_ = 0;  // where the next band goes on the last page
};

}  // namespace report
