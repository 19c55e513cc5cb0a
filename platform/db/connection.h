#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/attachment_user.h"
#include "platform/db/messages.h"

namespace db {

class FbClient;
struct ClientHandle;

// A connection to one database (the system's TIBDatabase): database name,
// user and password, dialect 3, no character set. Owns the attachment; the
// transactions and datasets on it enlist so that it can release them before
// it detaches. One thread at a time.
class Connection {
 public:
  explicit Connection(std::string name);  // loads the client library (may throw)
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& name() const { return name_; }
  void set_database_name(std::string path);  // REQUIRES: !connected()
  const std::string& database_name() const { return database_name_; }
  void set_params(std::vector<std::string> lines);  // "user_name=SYSDBA", "password=..."
  bool connected() const;
  void connect();  // nothing when connected; "Database name is missing" or the server's message
  // Forgets a dead attachment: every transaction and dataset on it lets go of
  // its handles (uncommitted work and pending changes go, datasets close),
  // then it detaches, so that the next open or exec_sql connects afresh.
  void drop_attachment() noexcept;
  // Asks the server about the attachment (one round trip) and drops it when it is gone.
  void drop_if_lost() noexcept;
  // drop_if_lost, when the attachment has not been used for a second since
  // last_used: a server restarted while the service sat idle leaves attachments
  // that are dead without knowing it, and the first request after must be served.
  void drop_if_lost_after_idle(std::chrono::steady_clock::time_point last_used) noexcept;
  // Runs `step`, which calls the server on this attachment: when it fails
  // because the attachment is gone, drops it before the error goes on.
  template <class Step>
  decltype(auto) on_server(Step step) {
    try {
      return step();
    } catch (const DatabaseError& e) {
      if (e.connection_lost()) drop_attachment();
      throw;
    }
  }

  // For this folder's classes.
  const FbClient& client() const { return client_; }
  ClientHandle& handle() { return *handle_; }  // REQUIRES: connected()
  void enlist(AttachmentUser& user);
  void delist(AttachmentUser& user) noexcept;

 private:
  std::string param(std::string_view key) const;  // value of "key=value", key case-blind

  const FbClient& client_;
  std::string name_;
  std::string database_name_;
  std::vector<std::string> params_;
  std::vector<AttachmentUser*> users_;
  std::unique_ptr<ClientHandle> handle_;
};

}  // namespace db
