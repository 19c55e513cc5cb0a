#include "tests/support/second_attachment.h"

namespace {

std::unique_ptr<db::Transaction> new_transaction(db::Connection& connection) {
  auto tr = std::make_unique<db::Transaction>("OtherTransaction", connection);
  tr->set_params({"read_committed", "rec_version", "nowait"});
  return tr;
}

}  // namespace

SecondAttachment::SecondAttachment(const std::string& path) : connection_("OtherDatabase") {
  connection_.set_database_name(path);
  connection_.set_params({"user_name=SYSDBA", "password=pinecrest"});
  connection_.connect();
}

SecondAttachment::~SecondAttachment() { release(); }

void SecondAttachment::execute(std::string_view sql) {
  auto tr = new_transaction(connection_);
  db::Query query("OtherQuery", connection_, *tr, {std::string(sql)});
  query.exec_sql();
  tr->commit_retaining();
}

std::string SecondAttachment::read(std::string_view select) {
  auto tr = new_transaction(connection_);
  db::Query query("OtherQuery", connection_, *tr, {std::string(select)});
  query.open();
  return query.eof() ? "" : query.field(0).as_string();
}

void SecondAttachment::hold(std::string_view sql) {
  release();
  held_transaction_ = new_transaction(connection_);
  held_ = std::make_unique<db::Query>("HeldQuery", connection_, *held_transaction_,
                                      std::vector<std::string>{std::string(sql)});
  held_->exec_sql();
}

void SecondAttachment::release() {
  held_.reset();
  held_transaction_.reset();  // not committed: rolled back
}
