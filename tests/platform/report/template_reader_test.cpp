// Templates that cannot be laid out are refused at load, naming file and fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/report/report_error.h"
#include "platform/report/template_reader.h"

namespace {

std::string page_with(std::string_view band) {
  return "<report><page>" + std::string(band) + "</page></report>";
}

TEST(TemplateReaderTest, RefusesWhatItCannotRead) {
  const struct {
    std::string xml, fault;
  } cases[] = {
      {page_with("<title><text>x</text></title>"), "<text> needs 'width'"},
      {page_with(R"(<title><text width="5mm">x</text></title>)"),
       "'5mm' is not a length for 'width' on <text>"},
      {page_with(R"(<title><text width="5" colour="red">x</text></title>)"),
       "unknown attribute 'colour' on <text>"},
      {page_with(R"(<title><text width="5" align="middle">x</text></title>)"),
       "'middle' is no choice for 'align' on <text>"},
      {page_with(R"(<title><image width="5"/></title>)"), "unknown element <image>"},
      {page_with(R"(<header height="5"/>)"), "unknown band <header>"},
      {page_with(R"(<masterdata height="5"/>)"), "<masterdata> needs 'dataset'"},
      {page_with(R"(<title><text width="5">[ds_Dataset1."MASA_ADI"</text></title>)"),
       R"('[' without ']' in "[ds_Dataset1."MASA_ADI"")"},
      {page_with(R"(<title><text width="5">[Tarih]</text></title>)"), "cannot read [Tarih]"},
      {page_with(R"(<title><text width="5">[ds_Dataset1.MASA_ADI]</text></title>)"),
       "cannot read [ds_Dataset1.MASA_ADI]"},
      {R"(<report><page height="10" top="5" bottom="5"/></report>)",
       "the margins leave no room on <page>"},
      {R"(<report><page height="otomatik"/></report>)",
       "'otomatik' is not a length for 'height' on <page>"},
      {"<rapor/>", "the root element is not <report>"},
      {"<report><page>", "Start-end tags mismatch at offset 13"},
  };
  const std::string path = testing::TempDir() + "template_reader_test.fr3";
  for (const auto& c : cases) {
    std::ofstream(path) << c.xml;
    EXPECT_THAT([&] { report::read_template(path); },
                testing::ThrowsMessage<report::ReportError>(
                    testing::StrEq("Report template '" + path + "' is not valid: " + c.fault)))
        << c.xml;
  }
  std::filesystem::remove(path);
}

TEST(TemplateReaderTest, MissingFileIsNoError) {
  EXPECT_EQ(std::nullopt, report::read_template(testing::TempDir() + "no-such-template.fr3"));
}

}  // namespace
