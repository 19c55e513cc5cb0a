// Preparing reports: bands, conditions, growth and page breaks, without printing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/report_error.h"
#include "tests/platform/report/bill_fixture.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

class LayoutTest : public BillFixture {
 protected:
  void prepare(const std::string& path) {
    ASSERT_TRUE(report_.load_from_file(path));
    report_.prepare_report(true, regional_);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& page : report_.prepared_pages())
      for (const auto& text : page.texts) out.push_back(text.text);
    return out;
  }
  const report::PreparedText& text(std::string_view content) const {
    for (const auto& page : report_.prepared_pages())
      for (const auto& text : page.texts)
        if (text.text == content) return text;
    throw std::out_of_range("no text \"" + std::string(content) + "\"");
  }
};

TEST_F(LayoutTest, KitchenTicketListsTheBillsLinesStillToSend) {
  prepare(template_path("mutfakfisi.fr3"));
  ASSERT_EQ(1u, report_.prepared_pages().size());
  const auto all = texts();
  EXPECT_THAT(all, Contains(MatchesRegex(
                       "MUTFAK FİŞİ [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}-[0-9]{2}:[0-9]{2}:[0-9]{2}")));
  EXPECT_THAT(all, Contains("Salon İç 1"));  // the positioned bill, not the first
  EXPECT_THAT(all, Not(Contains("Bahçe 3")));
  EXPECT_THAT(all, Contains("İskender Döner"));
  EXPECT_THAT(all, Contains("Az pişmiş, soğansız"));
  EXPECT_THAT(all, Not(Contains("Ayran")));  // nothing left to send
  EXPECT_THAT(all, Contains("Künefe"));      // unknown remainder: better printed than lost
  EXPECT_EQ(1u, header_rows_->current()) << "the header's cursor stays on its bill";
  // Each shown line sits below the one before it.
  EXPECT_LT(text("İskender Döner").top, text("Künefe").top);
}

TEST_F(LayoutTest, HeaderThatFoundNoBillOffersNoRow) {
  header_.set_data_set(std::make_unique<MemoryRows>(std::vector<std::string>{"MASA_ADI"},
                                                    std::vector<MemoryRows::Row>{{"Bahçe 3"}}),
                       report::RowScope::no_row);
  prepare(template_path("adisyonfisi.fr3"));
  const auto all = texts();
  EXPECT_THAT(all, Not(Contains(HasSubstr("Bahçe"))));
  EXPECT_THAT(all, Contains("İskender Döner")) << "the lines print all the same";
}

TEST_F(LayoutTest, ReceiptShowsAmountsInTheRegionalNotation) {
  prepare(template_path("adisyonfisi.fr3"));
  const auto all = texts();
  EXPECT_THAT(all, Contains("185,50₺"));
  EXPECT_THAT(all, Contains("1.234,50₺"));
  EXPECT_THAT(all, Contains("1.665,50₺"));
  EXPECT_THAT(all, Contains("0,00₺")) << "a NULL discount total is zero, never empty";
  EXPECT_THAT(all, Contains("3 kalem, 6 adet"));
  EXPECT_THAT(all, Contains("Ayran")) << "the receipt hides no line";
  // The totals come after the last line.
  EXPECT_LT(text("Künefe").top, text("TOPLAM").top);
}

constexpr std::string_view kGrowing =
    R"(<report><page width="58" height="100" top="5" bottom="5" left="2">
  <masterdata dataset="ds_Dataset2" height="8">
    <text top="0" width="20" height="4">[ds_Dataset2."MUTFAK_ACIKLAMA"]</text>
    <text left="25" top="0" width="20" height="4">[ds_Dataset2."MIKTAR"]</text>
    <text top="4" width="20" height="4">after [ds_Dataset2."MIKTAR"]</text>
    <line top="7.8" width="50" style="dotted"/>
  </masterdata></page></report>)";

TEST_F(LayoutTest, TallTextGrowsAndPushesDownWhatIsBelowIt) {
  lines_.set_data_set(std::make_unique<MemoryRows>(
      std::vector<std::string>{"MUTFAK_ACIKLAMA", "MIKTAR"},
      std::vector<MemoryRows::Row>{
          {"kısa", "1"},
          {"çok uzun bir mutfak açıklaması: soğansız, acısız, az tuzlu, yanında ayran", "2"},
          {"kısa", "3"}}));
  prepare(write_template(kGrowing));
  const auto& page = report_.prepared_pages().at(0);
  const auto& long_note =
      text("çok uzun bir mutfak açıklaması: soğansız, acısız, az tuzlu, yanında ayran");
  const double growth = long_note.height - 4;
  ASSERT_GT(growth, 4) << "20 mm cannot hold the note on one line";
  constexpr double kMm = 1e-9;
  EXPECT_NEAR(5 + 8, long_note.top, kMm);
  EXPECT_NEAR(5 + 8, text("2").top, kMm) << "beside the grown text, not below it";
  EXPECT_NEAR(5 + 8 + 4 + growth, text("after 2").top, kMm);
  EXPECT_NEAR(5 + 8 + 7.8 + growth, page.lines.at(1).top, kMm);
  EXPECT_NEAR(5 + 8 + 8 + growth + 4, text("after 3").top, kMm)
      << "the next row starts below the grown band";
  EXPECT_DOUBLE_EQ(2, long_note.left) << "the page's left margin";
}

constexpr std::string_view kLongRoll = R"(<report><page width="58" height="40" top="5" bottom="5">
  <title height="10"><text width="50" height="4">BAŞLIK</text></title>
  <masterdata dataset="ds_Dataset2" height="8"><text width="50" height="4">[ds_Dataset2."STOK_ADI"]</text></masterdata>
  <summary height="6"><text width="50" height="4">SON</text></summary>
</page></report>)";

TEST_F(LayoutTest, BandsThatPassTheRollLengthGoOnANewPage) {
  std::vector<MemoryRows::Row> rows;
  for (int i = 1; i <= 7; ++i) rows.push_back({"ürün " + std::to_string(i)});
  lines_.set_data_set(std::make_unique<MemoryRows>(std::vector<std::string>{"STOK_ADI"}, rows));
  prepare(write_template(kLongRoll));
  // 30 mm a page: title and 2 rows, then 3 rows, then 2 rows and the summary.
  const auto& pages = report_.prepared_pages();
  ASSERT_EQ(3u, pages.size());
  const std::vector<std::vector<std::string>> expected = {
      {"BAŞLIK", "ürün 1", "ürün 2"}, {"ürün 3", "ürün 4", "ürün 5"}, {"ürün 6", "ürün 7", "SON"}};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> shown;
    for (const auto& text : pages[p].texts) {
      shown.push_back(text.text);
      EXPECT_LE(text.top + text.height, 35) << text.text << " runs past the bottom margin";
    }
    EXPECT_EQ(expected[p], shown) << "page " << p + 1;
    EXPECT_DOUBLE_EQ(5, pages[p].texts.front().top)
        << "page " << p + 1 << " starts at its top margin";
  }
}

TEST_F(LayoutTest, PageOfAutoHeightIsAsLongAsItsBandsAndMargins) {
  std::string roll(kLongRoll);
  roll.replace(roll.find(R"(height="40")"), 11, R"(height="auto")");
  const std::string path = write_template(roll);
  for (int count : {0, 3, 200}) {
    std::vector<MemoryRows::Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({"ürün " + std::to_string(i)});
    lines_.set_data_set(std::make_unique<MemoryRows>(std::vector<std::string>{"STOK_ADI"}, rows));
    prepare(path);
    const auto& pages = report_.prepared_pages();
    ASSERT_EQ(1u, pages.size()) << count << " rows";
    // Top margin, title, the rows, summary, bottom margin.
    EXPECT_NEAR(5 + 10 + 8 * count + 6 + 5, pages[0].height, 1e-9) << count << " rows";
    EXPECT_EQ(std::size_t(count) + 2, pages[0].texts.size()) << count << " rows";
    EXPECT_NEAR(5 + 10 + 8 * count, text("SON").top, 1e-9) << count << " rows";
  }
}

TEST_F(LayoutTest, DatasetTroubleNamesTheDataset) {
  const std::string path = write_template(R"(<report><page><title>
      <text width="50">[ds_Dataset9."MASA_ADI"]</text></title></page></report>)");
  ASSERT_TRUE(report_.load_from_file(path));
  EXPECT_THAT([&] { report_.prepare_report(true, regional_); },
              testing::ThrowsMessage<report::ReportError>(testing::StrEq(
                  "Report template '" + path +
                  "' names the report dataset 'ds_Dataset9', which the report does not have")));

  report::ReportDataset unbound("ds_Dataset4");
  report_.add_dataset(unbound);
  ASSERT_TRUE(report_.load_from_file(
      write_template(R"(<report><page><masterdata dataset="ds_Dataset4"/></page></report>)")));
  EXPECT_THAT([&] { report_.prepare_report(true, regional_); },
              testing::ThrowsMessage<report::ReportError>(
                  testing::StrEq("Report dataset 'ds_Dataset4' is not bound to a dataset")));
}

// Only a face of the name the template gives prints; fontconfig's stand-ins do not count.
TEST_F(LayoutTest, TemplateNamingAFontTheMachineLacksIsRefused) {
  const auto with_font = [this](std::string_view family) {
    return write_template(R"(<report><page><title><text width="50" font=")" + std::string(family) +
                          R"(">BAŞLIK</text></title></page></report>)");
  };
  for (std::string_view installed : {"DejaVu Sans", "DejaVu Sans Condensed", "dejavusans"}) {
    EXPECT_NO_THROW(prepare(with_font(installed))) << installed;
    EXPECT_THAT(texts(), Contains("BAŞLIK")) << installed;
  }
  for (std::string_view missing : {"Tahoma", "Yok Böyle Yazı"}) {
    const std::string path = with_font(missing);
    EXPECT_THAT([&] { report_.load_from_file(path); },
                testing::ThrowsMessage<report::ReportError>(
                    testing::StrEq("Report template '" + path + "' names the font '" +
                                   std::string(missing) + "', which is not installed")));
    report_.prepare_report(true, regional_);
    EXPECT_TRUE(report_.prepared_pages().empty()) << missing << ": nothing left to print";
  }
}

TEST_F(LayoutTest, MissingTemplateLeavesTheReportEmpty) {
  prepare(template_path("mutfakfisi.fr3"));
  ASSERT_FALSE(report_.prepared_pages().empty());
  EXPECT_FALSE(report_.load_from_file(template_path("yok.fr3")));
  EXPECT_TRUE(report_.prepared_pages().empty()) << "the old pages went with the old design";
  report_.prepare_report(true, regional_);
  EXPECT_TRUE(report_.prepared_pages().empty());
}

}  // namespace
