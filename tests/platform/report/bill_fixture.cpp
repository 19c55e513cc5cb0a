#include "tests/platform/report/bill_fixture.h"

#include <filesystem>
#include <fstream>
#include <memory>

BillFixture::BillFixture()
    : folder_(testing::TempDir() + "report-" +
              testing::UnitTest::GetInstance()->current_test_info()->name()) {
  std::filesystem::create_directories(folder_);

  auto header = std::make_unique<MemoryRows>(
      std::vector<std::string>{"ADISYON_ID", "MASA_ADI"},
      std::vector<MemoryRows::Row>{{"7", "Bahçe 3"}, {"8", "Salon İç 1"}});
  header->move_to(1);
  header_rows_ = header.get();
  header_.set_data_set(std::move(header), report::RowScope::current_row);

  lines_.set_data_set(std::make_unique<MemoryRows>(
      std::vector<std::string>{"STOK_ADI", "MIKTAR", "SATIS_FIYATI", "TUTAR", "YAZDIR_KALAN",
                               "MUTFAK_ACIKLAMA"},
      std::vector<MemoryRows::Row>{
          {"İskender Döner", "2", "185.5", "371", "2", "Az pişmiş, soğansız"},
          {"Ayran", "3", "20", "60", "0", ""},
          {"Künefe", "1", "1234.5", "1234.5", std::nullopt, "Şerbeti ayrı"}}));

  totals_.set_data_set(std::make_unique<MemoryRows>(
      std::vector<std::string>{"T_TUTAR", "T_KAYIT", "T_MIKTAR", "T_ISK", "T_ARA_TUTAR"},
      std::vector<MemoryRows::Row>{{"1665.5", "3", "6", std::nullopt, "1665.5"}}));

  report_.add_dataset(header_);
  report_.add_dataset(lines_);
  report_.add_dataset(totals_);
}

BillFixture::~BillFixture() { std::filesystem::remove_all(folder_); }

std::string BillFixture::template_path(std::string_view name) {
  return std::string(TAVRIN_TEMPLATES_DIR) + "/" + std::string(name);
}

std::string BillFixture::write_template(std::string_view xml) {
  const std::string path = folder_ + "/test.fr3";
  std::ofstream(path) << xml;
  return path;
}
