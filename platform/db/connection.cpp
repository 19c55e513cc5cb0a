#include "platform/db/connection.h"

#include <algorithm>

#include "platform/db/fb_client.h"
#include "platform/db/fb_handle.h"
#include "platform/db/messages.h"
#include "platform/locale/text_codec.h"
#include "platform/text/case_blind.h"

namespace db {

namespace {

void add_item(std::string& dpb, char tag, std::string_view value) {
  dpb += tag;
  dpb += static_cast<char>(value.size());
  dpb += value;
}

}  // namespace

Connection::Connection(std::string name)
    : client_(FbClient::load()),
      name_(std::move(name)),
      handle_(std::make_unique<ClientHandle>()) {}

Connection::~Connection() { drop_attachment(); }

void Connection::drop_attachment() noexcept {
  // Newest first: a dataset's statements go before the transaction they ran in.
  while (!users_.empty()) {
    AttachmentUser* user = users_.back();
    users_.pop_back();
    user->release_handles();
  }
  // On a dead attachment the client still frees its handle, and says so with an error.
  ISC_STATUS_ARRAY status;
  if (handle_->value != 0) client_.detach_database(status, &handle_->value);
  handle_->value = 0;
}

bool Connection::connected() const { return handle_->value != 0; }

void Connection::drop_if_lost() noexcept {
  if (!connected()) return;
  const char item = isc_info_attachment_id;
  char answer[16];
  ISC_STATUS_ARRAY status;
  client_.database_info(status, &handle_->value, 1, &item, sizeof answer, answer);
  if (connection_lost(status)) drop_attachment();
}

void Connection::drop_if_lost_after_idle(std::chrono::steady_clock::time_point last_used) noexcept {
  if (std::chrono::steady_clock::now() - last_used >= std::chrono::seconds(1)) drop_if_lost();
}

void Connection::set_database_name(std::string path) {
  if (connected()) throw DatabaseError(std::string(kDatabaseOpen));
  database_name_ = std::move(path);
}

void Connection::set_params(std::vector<std::string> lines) { params_ = std::move(lines); }

std::string Connection::param(std::string_view key) const {
  for (const std::string& line : params_) {
    const auto eq = line.find('=');
    if (eq != std::string::npos &&
        text::equals_ignoring_case(std::string_view(line).substr(0, eq), key))
      return line.substr(eq + 1);
  }
  return {};
}

void Connection::connect() {
  if (connected()) return;
  if (database_name_.empty()) throw DatabaseError(std::string(kDatabaseNameMissing));
  std::string dpb(1, isc_dpb_version1);
  add_item(dpb, isc_dpb_user_name, param("user_name"));
  add_item(dpb, isc_dpb_password, param("password"));
  // Charset NONE: the name is a file's, passed as the bytes of the machine's code
  // set, not the databases' text.
  const std::string path = locale::to_code_set(database_name_);
  ISC_STATUS_ARRAY status;
  client_.attach_database(status, static_cast<short>(path.size()), path.c_str(), &handle_->value,
                          static_cast<short>(dpb.size()), dpb.data());
  if (failed(status)) handle_->value = 0;
  check(client_, status);
}

void Connection::enlist(AttachmentUser& user) {
  if (std::find(users_.begin(), users_.end(), &user) == users_.end()) users_.push_back(&user);
}

void Connection::delist(AttachmentUser& user) noexcept {
  users_.erase(std::remove(users_.begin(), users_.end(), &user), users_.end());
}

}  // namespace db
