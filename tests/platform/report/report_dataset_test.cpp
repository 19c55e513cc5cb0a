// Which rows a report dataset offers for each way of binding it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/report/report_dataset.h"
#include "platform/report/report_error.h"
#include "tests/platform/report/memory_rows.h"

namespace {

using report::RowScope;

TEST(ReportDatasetTest, OffersTheRowsItsScopeAllows) {
  const struct {
    RowScope scope;
    std::string header;  // read as a title reads it, before any walk
    std::vector<std::string> walked;
  } cases[] = {
      {RowScope::all_rows, "b", {"a", "b", "c"}},
      {RowScope::current_row, "b", {"b"}},
      {RowScope::no_row, "", {}},
  };
  for (const auto& c : cases) {
    report::ReportDataset dataset("ds_Dataset1");
    auto rows = std::make_unique<MemoryRows>(
        std::vector<std::string>{"K", "N"},
        std::vector<MemoryRows::Row>{{"a", "1"}, {"b", "2"}, {"c", "3"}});
    rows->move_to(1);  // positioned by key on "b"
    const MemoryRows& source = *rows;
    dataset.set_data_set(std::move(rows), c.scope);

    EXPECT_EQ(c.header, dataset.field_text("K")) << "scope " << static_cast<int>(c.scope);
    std::vector<std::string> walked;
    for (dataset.first(); !dataset.eof(); dataset.next()) walked.push_back(dataset.field_text("K"));
    EXPECT_EQ(c.walked, walked) << "scope " << static_cast<int>(c.scope);
    if (c.scope != RowScope::all_rows) {
      EXPECT_EQ(1u, source.current()) << "the cursor stays on its row";
    }
    EXPECT_EQ("", dataset.field_text("K")) << "nothing once walked past";
    EXPECT_EQ(std::nullopt, dataset.field_number("N"));
  }
}

TEST(ReportDatasetTest, UnboundDatasetSaysSo) {
  report::ReportDataset dataset("ds_DataSet3");
  EXPECT_THAT([&] { dataset.first(); },
              testing::ThrowsMessage<report::ReportError>(
                  testing::StrEq("Report dataset 'ds_DataSet3' is not bound to a dataset")));
}

}  // namespace
