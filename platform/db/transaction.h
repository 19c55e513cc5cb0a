#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/attachment_user.h"

namespace db {

class Connection;
struct ClientHandle;

// One transaction on a connection (the system's TIBTransaction), started on
// demand and then kept for the life of the process: only commit_retaining
// ends a unit of work. Borrows the connection, which may be constructed after
// it (the data module declares them so) but must outlive its use. Destroying
// an active transaction rolls back what it has not committed.
class Transaction final : private AttachmentUser {
 public:
  Transaction(std::string name, Connection& connection);  // stores the reference only
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  const std::string& name() const { return name_; }
  void set_params(std::vector<std::string> lines);  // "read_committed", "rec_version", "nowait"
  bool active() const;
  void start();             // nothing when active; connects the connection when needed
  void commit_retaining();  // "Transaction is not active", or the server's message

  Connection& connection() { return connection_; }
  ClientHandle& handle() { return *handle_; }  // REQUIRES: active()

 private:
  void release_handles() noexcept override;
  std::string parameter_block() const;

  std::string name_;
  Connection& connection_;
  std::vector<std::string> params_;
  std::unique_ptr<ClientHandle> handle_;
};

}  // namespace db
