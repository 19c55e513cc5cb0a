#include "rest/read_listing.h"

#include <string>

#include "datamodule/u_s_DM.h"
#include "rest/json_steps.h"
#include "rest/messages.h"

namespace {

thread_local const CatalogueQueries* on_path = nullptr;

}  // namespace

CatalogueQueries catalogue() {
  if (on_path != nullptr) return *on_path;
  return {s_DM->qryGrup, s_DM->qryStok, s_DM->qryGarson};
}

void run_on_read_path(const web::Request& Request, const std::function<void()>& listing) {
  if (Request.client_gone()) throw RestError(std::string(kClientGone));
  s_DM->read_paths.run(s_DM->IBDatabase1.database_name(), [&](ReadPath& path) {
    const CatalogueQueries queries = path.catalogue();
    // The rows go with the listing, on the thread that read them: left for the
    // next listing, which another thread may run, every row would be freed
    // into this thread's allocator arena, taking its lock, and would be cold.
    struct Leave {
      const CatalogueQueries& queries;
      ~Leave() {
        for (db::Query* q : {&queries.qryGrup, &queries.qryStok, &queries.qryGarson}) q->close();
        on_path = nullptr;
        release_shared_json();
      }
    } leave{queries};
    on_path = &queries;
    listing();
  });
}
