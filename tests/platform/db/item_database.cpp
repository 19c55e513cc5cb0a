#include "tests/platform/db/item_database.h"

namespace {

constexpr std::string_view kSchema = R"(
CREATE GENERATOR T_ITEM_ID_GEN;
CREATE TABLE T_ITEM (
  ITEM_ID INTEGER NOT NULL PRIMARY KEY,
  NAME VARCHAR(10),
  CODE CHAR(6),
  PRICE DOUBLE PRECISION,
  QTY SMALLINT,
  STAMP TIMESTAMP,
  STATE SMALLINT,
  AMOUNT NUMERIC(9,2));
SET TERM ^ ;
CREATE TRIGGER T_ITEM_BI FOR T_ITEM BEFORE INSERT AS
BEGIN
  IF (NEW.STATE IS NULL) THEN NEW.STATE = 2;
END^
SET TERM ; ^
CREATE TABLE T_PLAIN (ITEM_ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(10), STATE SMALLINT);
CREATE TABLE T_TOTAL (ITEM_ID INTEGER NOT NULL PRIMARY KEY, PRICE DOUBLE PRECISION,
  QTY SMALLINT, STATE COMPUTED BY (QTY * 2));
INSERT INTO T_ITEM VALUES (3, 'three', 'C3', 3.25, 3, '2024-03-01 08:05:00', 1, 3.5);
INSERT INTO T_ITEM VALUES (7, 'seven', 'C7', 7.5, 7, '2024-03-07 12:30:00', 1, 7);
INSERT INTO T_ITEM VALUES (12, 'twelve', 'C12', 12, 12, '2024-03-12 00:00:00', 1, 12);
)";

std::string joined(const std::vector<std::string>& columns, const std::string& prefix) {
  std::string text;
  for (const std::string& c : columns) text += (text.empty() ? "" : ", ") + prefix + c;
  return text;
}

}  // namespace

ItemDatabase::ItemDatabase() : file(kSchema) {
  connection.set_database_name(file.path());
  connection.set_params({"user_name=SYSDBA", "password=pinecrest"});
  transaction.set_params({"read_committed", "rec_version", "nowait"});
}

db::DatasetStatements statements_for(const std::string& table,
                                     const std::vector<std::string>& columns,
                                     const std::string& order) {
  const std::string& key = columns.front();
  db::DatasetStatements s;
  s.select = {"select * from " + table + order};
  s.insert = {"insert into " + table, "  (" + joined(columns, "") + ")", "values",
              "  (" + joined(columns, ":") + ")"};
  s.modify = {"update " + table, "set"};
  for (const std::string& c : columns)
    s.modify.push_back("  " + c + " = :" + c + (&c == &columns.back() ? "" : ","));
  s.modify.insert(s.modify.end(), {"where", "  " + key + " = :OLD_" + key});
  s.remove = {"delete from " + table, "where", "  " + key + " = :OLD_" + key};
  s.refresh = {"Select ", "  " + joined(columns, ""), "from " + table + " ", "where",
               "  " + key + " = :" + key};
  return s;
}
