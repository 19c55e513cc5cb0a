#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ibase.h>
#include <filesystem>
#include <fstream>

#include "tests/support/isql.h"
#include "tests/support/process.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

std::string count(const std::string& db, std::string_view table) {
  return isql_select(db, "SELECT COUNT(*) AS N FROM " + std::string(table)).at(0).at("N");
}

const struct {
  std::string_view table;
  bool settings;
  std::string_view demo_rows;
} kTables[] = {
    {"T_MASA", false, "12"},  {"T_GRUBU", false, "5"},   {"T_STOK", false, "20"},
    {"T_GARSON", false, "4"}, {"T_ADISYON", false, "0"}, {"T_STOK_HAREKET", false, "0"},
    {"T_AYAR", true, "1"},
};

TEST(TestDatabase, DemoHoldsTheDemoRestaurant) {
  TestDatabase db(TestDatabase::Contents::demo);
  for (const auto& t : kTables)
    EXPECT_EQ(t.demo_rows, count(t.settings ? db.settings_path() : db.main_path(), t.table))
        << t.table;
  // Charset NONE: the scripts' UTF-8 bytes are stored as they are, ç in two.
  EXPECT_EQ("8", isql_select(db.main_path(),
                             "SELECT OCTET_LENGTH(MASA_ADI) AS N FROM T_MASA WHERE MASA_ID = 5")
                     .at(0)
                     .at("N"));
  const IsqlRow ayar = isql_select(db.settings_path(), "SELECT * FROM T_AYAR").at(0);
  EXPECT_EQ("adisyon", ayar.at("YAZICI_1"));
  EXPECT_EQ("mutfak", ayar.at("YAZICI_2"));
  EXPECT_EQ("1", ayar.at("MOBIL_H"));
}

TEST(TestDatabase, SchemaOnlyStartsEmptyWithItsGenerators) {
  TestDatabase db;
  for (const auto& t : kTables)
    EXPECT_EQ("0", count(t.settings ? db.settings_path() : db.main_path(), t.table)) << t.table;
  const IsqlRow gens = isql_select(db.main_path(),
                                   "SELECT GEN_ID(T_ADISYON_ADISYON_ID_GEN, 1) AS A, "
                                   "GEN_ID(T_STOK_HAREKET_SN_GEN, 1) AS S FROM RDB$DATABASE")
                           .at(0);
  EXPECT_EQ("1", gens.at("A"));
  EXPECT_EQ("1", gens.at("S"));
}

TEST(TestDatabase, EachHasItsOwnFolderRemovedAfter) {
  std::string first_folder;
  {
    TestDatabase first, second;
    first_folder = first.folder();
    EXPECT_NE(first.folder(), second.folder());
    EXPECT_TRUE(fs::exists(first.main_path()));
    EXPECT_TRUE(fs::exists(first.settings_path()));
  }
  EXPECT_FALSE(fs::exists(first_folder));
}

// Holds the main database open in this process, as the service does.
class HeldOpen {
 public:
  explicit HeldOpen(const std::string& path) {
    std::string dpb = {isc_dpb_version1, isc_dpb_user_name, 6};
    dpb += "SYSDBA";
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, path.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
    EXPECT_EQ(0, status[1]) << "attach " << path;
  }
  ~HeldOpen() {
    ISC_STATUS_ARRAY status;
    if (db_ != 0) isc_detach_database(status, &db_);
  }

 private:
  isc_db_handle db_ = 0;
};

TEST(TestDatabase, ExecuteCommitsWhileThisProcessHoldsTheFile) {
  TestDatabase db;
  {
    HeldOpen service(db.main_path());
    db.execute_main("INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (1, 'Ayşe')");
    db.execute_main("ALTER TABLE T_GARSON ADD VARDIYA SMALLINT");
    db.execute_settings("INSERT INTO T_AYAR (MOBIL_H) VALUES (4)");
  }
  const IsqlRow garson = isql_select(db.main_path(), "SELECT * FROM T_GARSON").at(0);
  EXPECT_EQ("Ayşe", garson.at("GARSON"));
  EXPECT_EQ("<null>", garson.at("VARDIYA"));
  EXPECT_EQ("4", isql_select(db.settings_path(), "SELECT MOBIL_H FROM T_AYAR").at(0).at("MOBIL_H"));
}

TEST(TestDatabase, ExecuteFailsWithTheServerMessage) {
  TestDatabase db;
  EXPECT_THAT([&] { db.execute_main("INSERT INTO T_YOK (A) VALUES (1)"); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("Table unknown\nT_YOK")));
}

TEST(CreateDatabases, RefusesToOverwrite) {
  TestDatabase db;
  db.execute_main("INSERT INTO T_GARSON (GARSON_ID, GARSON) VALUES (1, 'Ahmet')");
  const ProcessResult again = run_process({TestDatabase::create_script(), db.folder(), "--demo"});
  EXPECT_NE(0, again.exit_code);
  EXPECT_THAT(again.output, HasSubstr("main.fdb already exists"));
  EXPECT_EQ("1", count(db.main_path(), "T_GARSON"));
  EXPECT_EQ("0", count(db.settings_path(), "T_AYAR"));
}

TEST(CreateDatabases, AFailingScriptLeavesNoDatabase) {
  const fs::path db_scripts = fs::path(TestDatabase::create_script()).parent_path();
  for (const char* broken : {"main", "settings"}) {
    TestDatabase scratch;  // a folder of our own to work in
    const fs::path copies = fs::path(scratch.folder()) / "db";
    fs::create_directory(copies);
    for (const char* file : {"create-databases", "main.sql", "settings.sql"})
      fs::copy_file(db_scripts / file, copies / file);
    std::ofstream(copies / (std::string(broken) + ".sql"), std::ios::app)
        << "\nSELECT NO_SUCH_COLUMN FROM RDB$DATABASE;\n";
    const fs::path target = fs::path(scratch.folder()) / "new";
    const ProcessResult run =
        run_process({(copies / "create-databases").string(), target.string()});
    EXPECT_NE(0, run.exit_code) << broken;
    EXPECT_THAT(run.output, HasSubstr("NO_SUCH_COLUMN")) << broken;
    EXPECT_FALSE(fs::exists(target / "main.fdb")) << broken;
    EXPECT_FALSE(fs::exists(target / "settings.fdb")) << broken;
  }
}

}  // namespace
