#pragma once

namespace db {

// Something that holds handles on a connection's attachment (a transaction,
// a dataset's statements). The connection releases them before it detaches,
// whatever order their owners are destroyed in.
class AttachmentUser {
 public:
  virtual void release_handles() noexcept = 0;

 protected:
  ~AttachmentUser() = default;
};

}  // namespace db
