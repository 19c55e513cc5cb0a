#include "platform/db/fb_client.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <type_traits>

#include "platform/db/fb_handle.h"
#include "platform/db/messages.h"
#include "platform/locale/regional_settings.h"

namespace db {

static_assert(std::is_same_v<FbHandle, FB_API_HANDLE>);
static_assert(sizeof(long) >= sizeof(ISC_STATUS));  // DatabaseError::code() holds any code

namespace {

template <class Fn>
void resolve(ClientCall<Fn>& call, void* library, std::string_view library_name, const char* name) {
  void* p = dlsym(library, name);
  if (p == nullptr) throw DatabaseError(fill(kLibraryNotFound, {library_name}));
  call = ClientCall<Fn>(reinterpret_cast<Fn*>(p));
}

// Made once: "C" throughout, with a UTF-8 character type when the database's
// text is UTF-8. C.UTF-8 has the plain ASCII case rules of "C".
locale_t client_locale() {
  static const locale_t made = [] {
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (locale::regional().code_set == "UTF-8")
      if (const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", c)) return utf8;
    return c;
  }();
  return made;
}

void* open_library(std::string_view name) {
  if (void* library = dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_LOCAL)) return library;
  throw DatabaseError(fill(kLibraryNotFound, {name}));
}

// The codes a dead attachment answers with; any of them in the vector counts.
constexpr std::array<ISC_STATUS, 7> kLostCodes = {
    isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
    isc_conn_lost,     isc_shutdown,     isc_att_shutdown};

bool lost_connection_code(long code) {
  return std::find(kLostCodes.begin(), kLostCodes.end(), code) != kLostCodes.end();
}

}  // namespace

ClientLocale::ClientLocale() : callers_(uselocale(client_locale())) {}

ClientLocale::~ClientLocale() { uselocale(callers_); }

void FbClient::Close::operator()(void* library) const noexcept { dlclose(library); }

const FbClient& FbClient::load() {
  // Never closed: statements may still be freed while the process ends.
  static const FbClient& client = *new FbClient(kClientLibrary);
  return client;
}

FbClient::FbClient(std::string_view library) : library_(open_library(library)) {
  void* lib = library_.get();
  resolve(attach_database, lib, library, "isc_attach_database");
  resolve(detach_database, lib, library, "isc_detach_database");
  resolve(database_info, lib, library, "isc_database_info");
  resolve(start_transaction, lib, library, "isc_start_transaction");
  resolve(commit_retaining, lib, library, "isc_commit_retaining");
  resolve(rollback_transaction, lib, library, "isc_rollback_transaction");
  resolve(dsql_allocate_statement, lib, library, "isc_dsql_allocate_statement");
  resolve(dsql_prepare, lib, library, "isc_dsql_prepare");
  resolve(dsql_describe, lib, library, "isc_dsql_describe");
  resolve(dsql_describe_bind, lib, library, "isc_dsql_describe_bind");
  resolve(dsql_sql_info, lib, library, "isc_dsql_sql_info");
  resolve(dsql_execute, lib, library, "isc_dsql_execute");
  resolve(dsql_execute2, lib, library, "isc_dsql_execute2");
  resolve(dsql_fetch, lib, library, "isc_dsql_fetch");
  resolve(dsql_free_statement, lib, library, "isc_dsql_free_statement");
  resolve(open_blob2, lib, library, "isc_open_blob2");
  resolve(get_segment, lib, library, "isc_get_segment");
  resolve(close_blob, lib, library, "isc_close_blob");
  resolve(interpret, lib, library, "fb_interpret");
}

bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

std::string server_message(const FbClient& fb, const ISC_STATUS* status) {
  std::string message;
  char line[1024];
  const ISC_STATUS* next = status;
  while (fb.interpret(line, sizeof line, &next) > 0) {
    if (!message.empty()) message += '\n';
    message += line;
  }
  return message;
}

long error_code(const ISC_STATUS* status) {
  long first = 0;
  // Clusters of (kind, value); a C string counts its length too.
  for (const ISC_STATUS* s = status; *s != isc_arg_end;) {
    const ISC_STATUS kind = s[0];
    if (kind == isc_arg_gds) {
      if (lost_connection_code(s[1])) return s[1];
      if (first == 0) first = s[1];
    }
    s += kind == isc_arg_cstring ? 3 : 2;
  }
  return first;
}

bool connection_lost(const ISC_STATUS* status) {
  return failed(status) && lost_connection_code(error_code(status));
}

void check(const FbClient& fb, const ISC_STATUS* status) {
  if (failed(status)) throw DatabaseError(server_message(fb, status), error_code(status));
}

bool DatabaseError::connection_lost() const { return lost_connection_code(code_); }

bool connection_lost(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const DatabaseError& e) {
    return e.connection_lost();
  } catch (...) {
    return false;
  }
}

}  // namespace db
