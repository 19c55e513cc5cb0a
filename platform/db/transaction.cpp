#include "platform/db/transaction.h"

#include <array>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/fb_client.h"
#include "platform/db/fb_handle.h"
#include "platform/db/messages.h"
#include "platform/text/case_blind.h"

namespace db {

namespace {

struct TpbItem {
  std::string_view name;
  char code;
};
constexpr std::array kTpbItems = {TpbItem{"read_committed", isc_tpb_read_committed},
                                  TpbItem{"rec_version", isc_tpb_rec_version},
                                  TpbItem{"no_rec_version", isc_tpb_no_rec_version},
                                  TpbItem{"nowait", isc_tpb_nowait},
                                  TpbItem{"wait", isc_tpb_wait},
                                  TpbItem{"concurrency", isc_tpb_concurrency},
                                  TpbItem{"consistency", isc_tpb_consistency},
                                  TpbItem{"read", isc_tpb_read},
                                  TpbItem{"write", isc_tpb_write}};

}  // namespace

Transaction::Transaction(std::string name, Connection& connection)
    : name_(std::move(name)), connection_(connection), handle_(std::make_unique<ClientHandle>()) {}

Transaction::~Transaction() { release_handles(); }

bool Transaction::active() const { return handle_->value != 0; }

void Transaction::set_params(std::vector<std::string> lines) { params_ = std::move(lines); }

std::string Transaction::parameter_block() const {
  std::string tpb(1, isc_tpb_version3);
  for (const std::string& line : params_) {
    const TpbItem* item = nullptr;
    for (const TpbItem& candidate : kTpbItems)
      if (text::equals_ignoring_case(candidate.name, line)) item = &candidate;
    if (item == nullptr) throw DatabaseError(fill(kUnknownTransactionParam, {line}));
    tpb += item->code;
  }
  return tpb;
}

void Transaction::start() {
  if (active()) return;
  const std::string tpb = parameter_block();
  connection_.connect();
  const FbClient& fb = connection_.client();
  connection_.on_server([&] {
    ISC_STATUS_ARRAY status;
    fb.start_transaction(status, &handle_->value, 1, &connection_.handle().value,
                         static_cast<short>(tpb.size()), tpb.data());
    if (failed(status)) handle_->value = 0;
    check(fb, status);
  });
  connection_.enlist(*this);
}

void Transaction::commit_retaining() {
  if (!active()) throw DatabaseError(std::string(kTransactionNotActive));
  // A lost connection: the server rolled back what this commit did not make durable.
  connection_.on_server([&] {
    ISC_STATUS_ARRAY status;
    connection_.client().commit_retaining(status, &handle_->value);
    check(connection_.client(), status);
  });
}

void Transaction::release_handles() noexcept {
  if (!active()) return;
  // Nothing is committed on the way out: what was not committed goes.
  ISC_STATUS_ARRAY status;
  connection_.client().rollback_transaction(status, &handle_->value);
  handle_->value = 0;
  connection_.delist(*this);
}

}  // namespace db
