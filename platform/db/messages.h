#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/text/fill.h"

// Every text this layer shows. Callers and tests compare them word for word.
namespace db {

inline constexpr std::string_view kClientLibrary = "libfbclient.so.2";

inline constexpr std::string_view kLibraryNotFound =
    "InterBase library %s not found in the path. Please install InterBase to use this "
    "functionality";
inline constexpr std::string_view kDatabaseNameMissing = "Database name is missing";
inline constexpr std::string_view kDatabaseOpen =
    "Cannot perform this operation on an open database";
inline constexpr std::string_view kTransactionNotActive = "Transaction is not active";
inline constexpr std::string_view kUnknownTransactionParam = "Unknown transaction parameter %s";
inline constexpr std::string_view kEmptyQuery = "Empty query";
inline constexpr std::string_view kEmptySqlStatement = "Empty SQL Statement";
inline constexpr std::string_view kFieldNotFound = "Field '%s' not found";
inline constexpr std::string_view kTypeMismatch =
    "Type mismatch for field '%s', expecting: %s actual: %s";
inline constexpr std::string_view kSizeMismatch =
    "Size Mismatch - Field %s size is too small for data";
inline constexpr std::string_view kNotEditing = "Dataset not in edit or insert mode";
inline constexpr std::string_view kDatasetClosed =
    "Cannot perform this operation on a closed dataset";
inline constexpr std::string_view kReadOnly = "Cannot modify a read-only dataset";
inline constexpr std::string_view kParamNotFound = "Parameter '%s' not found";
inline constexpr std::string_view kDatasetOpen = "Cannot perform this operation on an open dataset";
inline constexpr std::string_view kInvalidInteger =
    "'%s' is not a valid integer value for field '%s'";
inline constexpr std::string_view kOutOfRange =
    "%g is not a valid value for field '%s'. The allowed range is %g to %g";
inline constexpr std::string_view kInvalidFloat =
    "'%s' is not a valid floating point value for field '%s'";
inline constexpr std::string_view kInvalidDateTime = "'%s' is not a valid date and time";
inline constexpr std::string_view kStringTooLong =
    "Trying to store a string of length %d into a field that can only contain %d";
inline constexpr std::string_view kParamTooLong =
    "The value of parameter '%s' is %d bytes long; at most %d bytes can be passed to the "
    "database";
inline constexpr std::string_view kFieldTooLong =
    "The value of field '%s' is %d bytes long; at most %d bytes can be passed to the database";
inline constexpr std::string_view kValueTooLong =
    "A value of %d bytes is too long; at most %d bytes can be passed to the database";
inline constexpr std::string_view kFieldRequired = "Field '%s' must have a value";
inline constexpr std::string_view kListIndex = "List index out of bounds (%d)";
inline constexpr std::string_view kBinaryBlob =
    "Field '%s' holds binary data and cannot be read as text";
inline constexpr std::string_view kBlobWrite =
    "Field '%s' is a BLOB field; writing BLOB fields is not supported";
inline constexpr std::string_view kRowKeyMissing =
    "The row has no row key to be written back by; reopen the table to edit it";

// The one exception of this layer: what() is the user's text; code() the
// server's error code (an ISC status code such as isc_unique_key_violation),
// 0 when this layer refused the call itself.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const std::string& message, long code = 0)
      : std::runtime_error(message), code_(code) {}
  long code() const { return code_; }
  // The server went away under the attachment (network error, shutdown): it
  // is dead and must be dropped before anything connects again.
  bool connection_lost() const;

 private:
  long code_;
};

// Whether `failure` is a DatabaseError that lost the connection.
bool connection_lost(std::exception_ptr failure);

using text::fill;

// A value too long to be passed, at input place `place` of a statement;
// refused before the statement runs. The caller knows the place's name.
struct ValueTooLong : DatabaseError {
  ValueTooLong(std::size_t at, std::size_t length)
      : DatabaseError(
            fill(kValueTooLong, {std::to_string(length), std::to_string(kMaxValueBytes)})),
        place(at),
        bytes(length) {}
  std::size_t place;
  std::size_t bytes;
};

}  // namespace db
