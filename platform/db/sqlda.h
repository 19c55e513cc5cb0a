#pragma once

#include <ibase.h>

#include <memory>
#include <vector>

#include "platform/db/column.h"
#include "platform/db/value.h"

namespace db {

// An XSQLDA with a data buffer and a null flag for each of its variables.
// Owns its memory; the pointers it hands the client stay valid until the
// next make_room, attach_buffers or bind.
class Sqlda {
 public:
  Sqlda();
  Sqlda(const Sqlda&) = delete;
  Sqlda& operator=(const Sqlda&) = delete;

  XSQLDA* get() { return sqlda_.get(); }
  bool has_room() const { return sqlda_->sqld <= sqlda_->sqln; }
  void make_room();  // for all sqld variables; describe again after it
  std::vector<Column> describe() const;

  // Output side: a buffer sized from each variable's sqllen, null flags on.
  void attach_buffers();
  // REQUIRES: attach_buffers() and a fetched row; `c` is describe()[i].
  // A BLOB or ARRAY reads as "" (there is one) or NULL; its content is not read here.
  Value read(int i, const Column& c) const;
  ISC_QUAD blob_id(int i) const;  // REQUIRES: as read(); a BLOB that is not NULL

  // Input side: the value as a variable of its own type; the server converts
  // it to the type of the place (described as `place`). A text of more than
  // kMaxValueBytes bytes in the code set throws ValueTooLong.
  void bind(int i, const Value& v, const Column& place);

 private:
  struct Free {
    void operator()(XSQLDA* p) const noexcept { ::operator delete(p); }
  };
  void allocate(short room);

  std::unique_ptr<XSQLDA, Free> sqlda_;
  std::vector<std::vector<char>> data_;
  std::vector<short> nulls_;
};

}  // namespace db
