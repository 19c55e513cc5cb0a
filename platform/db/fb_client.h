#pragma once

#include <ibase.h>

#include <memory>
#include <string>
#include <string_view>

// Only this folder's sources include this header: <ibase.h> stays out of the
// public ones.
namespace db {

// The Firebird client library opened with dlopen, with the entry points this
// layer calls. Loaded once per process; shared read-only by every thread.
class FbClient {
 public:
  // The process's client library, opened at the first call; throws the
  // library message when it or one of its entry points is missing.
  static const FbClient& load();

  explicit FbClient(std::string_view library);  // throws like load()
  FbClient(const FbClient&) = delete;
  FbClient& operator=(const FbClient&) = delete;

  decltype(&isc_attach_database) attach_database;
  decltype(&isc_detach_database) detach_database;
  decltype(&isc_database_info) database_info;
  decltype(&isc_start_transaction) start_transaction;
  decltype(&isc_commit_retaining) commit_retaining;
  decltype(&isc_rollback_transaction) rollback_transaction;
  decltype(&isc_dsql_allocate_statement) dsql_allocate_statement;
  decltype(&isc_dsql_prepare) dsql_prepare;
  decltype(&isc_dsql_describe) dsql_describe;
  decltype(&isc_dsql_describe_bind) dsql_describe_bind;
  decltype(&isc_dsql_sql_info) dsql_sql_info;
  decltype(&isc_dsql_execute) dsql_execute;
  decltype(&isc_dsql_execute2) dsql_execute2;
  decltype(&isc_dsql_fetch) dsql_fetch;
  decltype(&isc_dsql_free_statement) dsql_free_statement;
  decltype(&isc_open_blob2) open_blob2;
  decltype(&isc_get_segment) get_segment;
  decltype(&isc_close_blob) close_blob;
  decltype(&fb_interpret) interpret;

 private:
  struct Close {
    void operator()(void* library) const noexcept;
  };
  std::unique_ptr<void, Close> library_;
};

// True when the status vector holds an error.
bool failed(const ISC_STATUS* status);
// The server's message: fb_interpret's lines joined with line breaks.
// REQUIRES: failed(status).
std::string server_message(const FbClient& fb, const ISC_STATUS* status);
// True when the status vector says the attachment is gone (the server died,
// went out of reach or was shut down); every later call on it fails too.
bool connection_lost(const ISC_STATUS* status);
// Throws DatabaseError with the server's message when the call failed;
// ConnectionLost when connection_lost(status).
void check(const FbClient& fb, const ISC_STATUS* status);

}  // namespace db
