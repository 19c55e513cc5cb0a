#include <gtest/gtest.h>

#include "tests/rest/service_fixture.h"
#include "tests/support/captured_settings.h"

namespace {

using rest_test::kJsonType;
using rest_test::Reply;
using rest_test::Service;

// Rows stored out of key order; a NULL total and open code; a name with
// Turkish letters and one with the characters the writer escapes.
void add_tables(const Service& service) {
  service.execute_main(
      "INSERT INTO T_MASA (MASA_ID, MASA_ADI, ACIK_KAPALI, TUTAR) VALUES (3, 'a\"b\\c/d', 2, -5)");
  service.execute_main("INSERT INTO T_MASA (MASA_ID, MASA_ADI) VALUES (1, 'Bahçe Şİ')");
  service.execute_main(
      "INSERT INTO T_MASA (MASA_ID, MASA_ADI, ACIK_KAPALI, TUTAR) VALUES (2, 'Salon', 1, 1234.5)");
}

TEST(MasaGET, ListsTablesInKeyOrderUnderTurkishSettings) {
  const Service service(TestDatabase::Contents::schema);
  add_tables(service);
  // A query string and a body change nothing.
  const Reply reply = service.send("GET", "/Masa?MASA_ID=2", R"({"MASA_ID":"2"})");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ(kJsonType, reply.content_type);
  EXPECT_EQ(
      R"([{"MASA_ID":"1","MASA_ADI":"Bah\u00E7e \u015E\u0130","ACIK_KAPALI":"","TUTAR":"0,00\u20BA"},)"
      R"({"MASA_ID":"2","MASA_ADI":"Salon","ACIK_KAPALI":"1","TUTAR":"1.234,50\u20BA"},)"
      R"({"MASA_ID":"3","MASA_ADI":"a\"b\\c\/d","ACIK_KAPALI":"2","TUTAR":"-5,00\u20BA"}])",
      reply.body);
}

TEST(MasaGET, AmountsFollowTheRegionalNumberSettings) {
  const Service service(TestDatabase::Contents::schema, locale::RegionalSettings::us_english());
  service.execute_main("INSERT INTO T_MASA (MASA_ID, MASA_ADI, TUTAR) VALUES (2, 'Salon', 1234.5)");
  EXPECT_EQ(R"([{"MASA_ID":"2","MASA_ADI":"Salon","ACIK_KAPALI":"","TUTAR":"1,234.50\u20BA"}])",
            service.get("/Masa").body);
}

// A grouping separator of several bytes is sent as the machine has it; one
// the locale leaves out never turns into its decimal separator.
TEST(MasaGET, AmountsKeepTheMachinesSeparatorsApart) {
  const struct {
    const char* locale;
    std::string_view tutar;
  } cases[] = {
      {"fr_FR.UTF-8", R"("TUTAR":"1\u202F234,50\u20BA")"},
      {"pt_PT.UTF-8", R"("TUTAR":"1.234,50\u20BA")"},
  };
  for (const auto& c : cases) {
    const Service service(TestDatabase::Contents::schema, captured_under(c.locale));
    service.execute_main(
        "INSERT INTO T_MASA (MASA_ID, MASA_ADI, TUTAR) VALUES (2, 'Salon', 1234.5)");
    const Reply reply = service.get("/Masa");
    EXPECT_NE(std::string::npos, reply.body.find(c.tutar)) << c.locale << ": " << reply.body;
  }
}

TEST(MasaGET, EmptyTableGivesAnEmptyArray) {
  const Service service(TestDatabase::Contents::schema);
  const Reply reply = service.get("/Masa");
  EXPECT_EQ(200, reply.status);
  EXPECT_EQ(kJsonType, reply.content_type);
  EXPECT_EQ("[]", reply.body);
}

// The data module's insert and modify statements name the column too, so
// the open fails before any listing begins.
TEST(MasaGET, DatabaseFailureGivesTheErrorPage) {
  const Service service(TestDatabase::Contents::schema);
  service.execute_main("ALTER TABLE T_MASA ALTER COLUMN TUTAR TO TOPLAM");
  const Reply reply = service.get("/Masa");
  EXPECT_EQ(500, reply.status);
  EXPECT_EQ("text/html", reply.content_type);
  EXPECT_NE(std::string::npos, reply.body.find("Internal Application Error")) << reply.body;
  EXPECT_NE(std::string::npos, reply.body.find("TUTAR")) << reply.body;
}

}  // namespace
