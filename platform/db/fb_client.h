#pragma once

#include <ibase.h>
#include <locale.h>

#include <memory>
#include <string>
#include <string_view>

// Only this folder's sources include this header: <ibase.h> stays out of the
// public ones.
namespace db {

// The client library, and the engine it loads for a database file, read their
// configuration with the C library's case rules of the calling thread's
// locale, and convert file names from the code set in force at their first
// call, for good. Under a Turkish LC_CTYPE toupper('i') is 'i': "$(dir_secDb)"
// in databases.conf is then unknown and no database opens. Under "C" no file
// name with a Turkish letter opens, ever after. The window's toolkit sets the
// process's LC_CTYPE from the environment when it opens its display. So every
// call into the client runs under a locale of our own on the calling thread,
// whatever the process's is and whenever it was set: plain ASCII case rules,
// and UTF-8 when that is the regional code set. The client's own threads start
// under the process's locale; they were seen to make no such call.
class ClientLocale {
 public:
  ClientLocale();
  ~ClientLocale();
  ClientLocale(const ClientLocale&) = delete;
  ClientLocale& operator=(const ClientLocale&) = delete;

 private:
  locale_t callers_;
};

// One entry point of the client library (Fn: its function type); each call
// runs under ClientLocale.
template <class Fn>
class ClientCall;

template <class R, class... Args>
class ClientCall<R(Args...)> {
 public:
  ClientCall() = default;
  explicit ClientCall(R (*fn)(Args...)) : fn_(fn) {}
  R operator()(Args... args) const {
    const ClientLocale locale;
    return fn_(args...);
  }

 private:
  R (*fn_)(Args...) = nullptr;
};

template <class R, class... Args>
class ClientCall<R(Args..., ...)> {
 public:
  ClientCall() = default;
  explicit ClientCall(R (*fn)(Args..., ...)) : fn_(fn) {}
  template <class... More>
  R operator()(Args... args, More... more) const {
    const ClientLocale locale;
    return fn_(args..., more...);
  }

 private:
  R (*fn_)(Args..., ...) = nullptr;
};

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

  ClientCall<decltype(isc_attach_database)> attach_database;
  ClientCall<decltype(isc_detach_database)> detach_database;
  ClientCall<decltype(isc_database_info)> database_info;
  ClientCall<decltype(isc_start_transaction)> start_transaction;
  ClientCall<decltype(isc_commit_retaining)> commit_retaining;
  ClientCall<decltype(isc_rollback_transaction)> rollback_transaction;
  ClientCall<decltype(isc_dsql_allocate_statement)> dsql_allocate_statement;
  ClientCall<decltype(isc_dsql_prepare)> dsql_prepare;
  ClientCall<decltype(isc_dsql_describe)> dsql_describe;
  ClientCall<decltype(isc_dsql_describe_bind)> dsql_describe_bind;
  ClientCall<decltype(isc_dsql_sql_info)> dsql_sql_info;
  ClientCall<decltype(isc_dsql_execute)> dsql_execute;
  ClientCall<decltype(isc_dsql_execute2)> dsql_execute2;
  ClientCall<decltype(isc_dsql_fetch)> dsql_fetch;
  ClientCall<decltype(isc_dsql_free_statement)> dsql_free_statement;
  ClientCall<decltype(isc_open_blob2)> open_blob2;
  ClientCall<decltype(isc_get_segment)> get_segment;
  ClientCall<decltype(isc_close_blob)> close_blob;
  ClientCall<decltype(fb_interpret)> interpret;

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
// The code an error is known by: the first in the status vector, unless a
// later one says the attachment is gone, which decides what callers must do.
// REQUIRES: failed(status).
long error_code(const ISC_STATUS* status);
// True when the status vector says the attachment is gone (the server died,
// went out of reach or was shut down); every later call on it fails too.
bool connection_lost(const ISC_STATUS* status);
// Throws DatabaseError with the server's message and error_code() when the call failed.
void check(const FbClient& fb, const ISC_STATUS* status);

}  // namespace db
