#pragma once

#include <string>
#include <vector>

#include "platform/db/column.h"
#include "platform/db/fb_handle.h"
#include "platform/db/sqlda.h"
#include "platform/db/value.h"

namespace db {

class FbClient;
template <class Fn>
class ClientCall;

// One statement prepared on the server, with '?' marks for its inputs. Owns
// its handle and buffers; borrows the attachment, which must outlive it or
// have been detached already (a failed free is then ignored).
class Statement {
 public:
  // Prepares and describes; a failure frees the handle and throws the
  // server's message.
  Statement(const FbClient& fb, ClientHandle& db, ClientHandle& tr, const std::string& sql);
  ~Statement() { drop(); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  const std::vector<Column>& columns() const { return columns_; }  // the result's
  const std::vector<Column>& places() const { return places_; }    // the '?' marks', in order
  // A result but no cursor: an insert with "returning", an execute procedure.
  bool is_singleton() const { return !select_ && !columns_.empty(); }

  // Runs with one value per place; a select opens its cursor (closing an
  // earlier one first), a singleton takes its one row for returned(). Text
  // BLOBs of the result are read in `tr` as their rows come. A value too long
  // to be passed throws ValueTooLong before anything runs.
  void execute(ClientHandle& tr, const Row& inputs);
  bool fetch(Row& row);  // REQUIRES: an executed select; false past the last row
  const Row& returned() const { return returned_; }  // REQUIRES: an executed singleton
  void close_cursor() noexcept;

 private:
  void drop() noexcept;
  void describe(FbHandle* tr, const std::string& sql);
  // `call`: the client's describe or describe_bind, which share one signature.
  void describe_into(Sqlda& sqlda, const ClientCall<decltype(isc_dsql_describe)>& call);
  Row read_output() const;

  const FbClient& fb_;
  FbHandle* db_;
  FbHandle* tr_ = nullptr;  // of the last execute
  FbHandle handle_ = 0;
  Sqlda in_;
  Sqlda out_;
  std::vector<Column> columns_;
  std::vector<Column> places_;
  Row returned_;
  bool select_ = false;
  bool cursor_open_ = false;
};

}  // namespace db
