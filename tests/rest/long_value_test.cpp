// A key value far longer than any column, sent to each writing resource over
// HTTP: the request ends with the error page naming the parameter or field
// the value went to, the service stays up, and no table changes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/rest/service_fixture.h"
#include "tests/rest/writer_checks.h"

namespace {

using rest_test::on_error_page;
using rest_test::Reply;
using rest_test::Service;

// "7" and 65,536 letters: a length kept in 16 bits would make it "7", and
// bill 7 and its line would be reached.
const std::string kLong = "7" + std::string(65536, 'x');

// The body with its "%" replaced by the long value.
std::string with_long(std::string_view body) {
  std::string text(body);
  return text.replace(text.find('%'), 1, kLong);
}

// The tables the writers write, in both databases.
class Tables {
 public:
  explicit Tables(const Service& service)
      : main_(service.database().main_path()), settings_(service.database().settings_path()) {}

  std::string now() {
    std::string text;
    for (std::string_view table : {"T_MASA", "T_ADISYON", "T_STOK_HAREKET"})
      text += main_.all_rows(table) + "\n";
    return text + settings_.all_rows("T_AYAR");
  }

 private:
  rest_test::StoredRows main_;
  rest_test::StoredRows settings_;
};

std::string param_too_long(std::string_view name) {
  return "The value of parameter '" + std::string(name) +
         "' is 65537 bytes long; at most 32767 bytes can be passed to the database";
}

// Bill 7 on table 3 with line 1, which a value cut short would reach; the
// service holds the tables and lines as the listings read them.
class LongKeyValue : public testing::Test {
 protected:
  LongKeyValue() {
    service_.execute_main(
        "INSERT INTO T_ADISYON (ADISYON_ID, TARIH, MASA_ID, TURU_ID, MASA_ADI) "
        "VALUES (7, CURRENT_TIMESTAMP, 3, 1, 'Bahçe 3')");
    service_.execute_main(
        "INSERT INTO T_STOK_HAREKET (SN, ADISYON_ID, STOK_ID, MIKTAR, GARSON) "
        "VALUES (1, 7, 15, 2, 'Ali')");
    service_.execute_main("UPDATE T_MASA SET TUTAR = 99, ACIK_KAPALI = 2 WHERE MASA_ID = 3");
    service_.get("/Masa");
    service_.get("/AdisyonHareket");
    before_ = tables_.now();
  }

  const Service service_;
  Tables tables_{service_};
  std::string before_;
};

TEST_F(LongKeyValue, EachWriterFailsNamingWhereTheValueWentAndWritesNothing) {
  const std::string letters(65536, 'x');
  const struct {
    std::string_view method, path, body;  // "%" stands for the long value
    std::string message;
  } cases[] = {
      {"POST", "/Adisyon", R"({"GARSON":"%","MASA_ID":"3"})",
       "Size Mismatch - Field GARSON size is too small for data"},
      {"PUT", "/Adisyon", R"({"ADISYON_ID":"%","MASA_ID":"3"})", param_too_long("D_ADISYON_ID")},
      {"POST", "/AdisyonHareket", R"({"STOK_ID":"4","ADISYON_ID":"%","GARSON":"Ali"})",
       "'7" + letters + "' is not a valid integer value for field 'ADISYON_ID'"},
      {"PUT", "/AdisyonHareket",
       R"({"SN":"1","IPTAL_ID":"2","GARSON":"Can","MIKTAR":"3","MUTFAK_ACIKLAMA":"%"})",
       "Size Mismatch - Field MUTFAK_ACIKLAMA size is too small for data"},
      {"PUT", "/Miktar", R"({"SN":"1","ID":"2","GARSON":"%"})",
       "Size Mismatch - Field E_KULLANICI size is too small for data"},
      {"PUT", "/Ayar", R"({"MOBIL_H":"%"})",
       "'7" + letters + "' is not a valid integer value for field 'MOBIL_H'"},
      {"POST", "/MutfakYazdir", R"({"ADISYON_ID":"%"})", param_too_long("ADISYON_ID")},
      {"POST", "/AdisyonFisi", R"({"ADISYON_ID":"%"})", param_too_long("ADISYON_ID")},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.method) + " " + std::string(c.path);
    const Reply reply = service_.send(c.method, c.path, with_long(c.body));
    EXPECT_EQ(500, reply.status) << what;
    EXPECT_NE(std::string::npos, reply.body.find(on_error_page(c.message)))
        << what << ": " << reply.body.substr(0, 400);
    EXPECT_TRUE(before_ == tables_.now()) << what << " wrote:\n" << tables_.now();
    rest_test::expect_no_pending_change(what);
  }
  EXPECT_EQ(200, service_.send("PUT", "/Miktar", R"({"SN":"1","ID":"1"})").status);
  EXPECT_EQ("3", rest_test::StoredRows(service_.database().main_path()).line(1, "MIKTAR"));
}

// A search key is compared as text: a long one finds no line, so nothing is
// changed and the answer is the plain one.
TEST_F(LongKeyValue, LongSearchKeyFindsNoRow) {
  const struct {
    std::string_view path, body;
  } cases[] = {
      {"/Miktar", R"({"SN":"%","ID":"2","GARSON":"Can"})"},
      {"/AdisyonHareket",
       R"({"SN":"%","IPTAL_ID":"2","GARSON":"Can","MIKTAR":"3","MUTFAK_ACIKLAMA":""})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(200, service_.send("PUT", c.path, with_long(c.body)).status) << c.path;
    EXPECT_TRUE(before_ == tables_.now()) << c.path << " wrote:\n" << tables_.now();
  }
}

}  // namespace
