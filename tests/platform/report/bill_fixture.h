#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/locale/regional_settings.h"
#include "platform/report/report.h"
#include "tests/platform/report/memory_rows.h"

// A report with the three report datasets of the service, bound as a bill
// print binds them: the header on bill 8 (the second open bill), its three
// lines (the second one already sent to the kitchen, the third one's
// remaining quantity NULL) and their totals. Turkish regional settings.
class BillFixture : public testing::Test {
 protected:
  BillFixture();
  ~BillFixture() override;

  // The folder with the service's templates, and a file of the test's own.
  static std::string template_path(std::string_view name);
  std::string write_template(std::string_view xml);

  report::ReportDataset header_{"ds_Dataset1"};
  report::ReportDataset lines_{"ds_Dataset2"};
  report::ReportDataset totals_{"ds_DataSet3"};
  MemoryRows* header_rows_ = nullptr;  // owned by header_
  report::Report report_;
  const locale::RegionalSettings regional_ = locale::RegionalSettings::turkish();

 private:
  std::string folder_;
};
