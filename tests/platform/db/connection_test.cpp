#include "platform/db/connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "platform/db/fb_client.h"
#include "platform/db/messages.h"
#include "platform/db/transaction.h"
#include "tests/platform/db/scratch_database.h"
#include "tests/support/firebird_server.h"

namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(FbClientTest, MissingLibraryNamesIt) {
  EXPECT_THAT([] { db::FbClient("libnosuchclient.so.9"); },
              ThrowsMessage<db::DatabaseError>(StrEq(
                  "InterBase library libnosuchclient.so.9 not found in the path. Please install "
                  "InterBase to use this functionality")));
}

TEST(ConnectionTest, EmptyDatabaseNameFailsConnect) {
  db::Connection c("IBDatabase1");
  EXPECT_THAT([&] { c.connect(); },
              ThrowsMessage<db::DatabaseError>(StrEq("Database name is missing")));
  EXPECT_FALSE(c.connected());
}

// (The embedded engine takes any password, so a missing file stands for a
// refused connection.)
TEST(ConnectionTest, ServerRefusalPassesServerMessage) {
  ScratchDatabase file;
  db::Connection connection("IBDatabase1");
  connection.set_database_name(file.path() + ".missing");
  connection.set_params({"user_name=SYSDBA", "password=pinecrest"});
  EXPECT_THAT([&] { connection.connect(); },
              ThrowsMessage<db::DatabaseError>(testing::HasSubstr("I/O error")));
  EXPECT_FALSE(connection.connected());
}

TEST(ConnectionTest, NameCannotChangeWhileConnected) {
  ScratchDatabase file;
  db::Connection c("IBDatabase1");
  c.set_database_name(file.path());
  c.set_params({"user_name=SYSDBA", "password=pinecrest"});
  c.connect();
  EXPECT_THAT(
      [&] { c.set_database_name("/tmp/other.fdb"); },
      ThrowsMessage<db::DatabaseError>(StrEq("Cannot perform this operation on an open database")));
  EXPECT_EQ(file.path(), c.database_name());
}

// The data module declares a transaction before its connection, so the
// connection goes first at destruction: it must end the transaction itself.
TEST(ConnectionTest, DestroyedBeforeItsTransaction) {
  ScratchDatabase file;
  auto connection = std::make_unique<db::Connection>("IBDatabase2");
  db::Transaction tr("IBTransaction2", *connection);
  connection->set_database_name(file.path());
  connection->set_params({"user_name=SYSDBA", "password=pinecrest"});
  tr.start();
  connection.reset();
  EXPECT_FALSE(tr.active());
}

// The client reads its configuration and converts file names under the
// calling thread's locale, while the window's toolkit sets the process's
// LC_CTYPE from the environment: under Turkish case rules no database opened,
// and under "C" none in a folder with Turkish letters.
TEST(ConnectionTest, ConnectsWhateverLocaleTheProcessIsUnder) {
  ScratchDatabase file;
  const std::filesystem::path folder = std::filesystem::path(file.path()).parent_path();
  const std::filesystem::path turkish = folder / "Şube Ağı" / "veri.fdb";
  std::filesystem::create_directory(turkish.parent_path());
  std::filesystem::copy_file(file.path(), turkish);
  FirebirdServer::serve(folder.string());
  FirebirdServer server;
  const std::string names[] = {file.path(), turkish.string(),
                               server.connection_string(turkish.string())};
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const char* ctype : {"tr_TR.UTF-8", "C", "en_US.UTF-8"}) {
    ASSERT_NE(nullptr, std::setlocale(LC_CTYPE, ctype)) << ctype;
    for (const std::string& name : names) {
      db::Connection connection("IBDatabase1");
      connection.set_database_name(name);
      connection.set_params({"user_name=SYSDBA", "password=pinecrest"});
      EXPECT_NO_THROW(connection.connect()) << ctype << ": " << name;
    }
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
