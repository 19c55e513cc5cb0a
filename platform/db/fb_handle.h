#pragma once

namespace db {

// The client library's handle type (FB_API_HANDLE on 64-bit Linux), named
// here so that headers stay free of <ibase.h>; fb_client.cpp checks it.
using FbHandle = unsigned int;

// The handle of an attachment or a transaction. Connection and Transaction
// keep it behind a pointer, so that their headers, which the rest of the
// service includes, need not name the client's type.
struct ClientHandle {
  FbHandle value = 0;
};

}  // namespace db
