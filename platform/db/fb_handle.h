#pragma once

namespace db {

// The client library's handle type (FB_API_HANDLE on 64-bit Linux), named
// here so that headers stay free of <ibase.h>; fb_client.cpp checks it.
using FbHandle = unsigned int;

}  // namespace db
