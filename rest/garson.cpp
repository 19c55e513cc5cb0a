#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/read_listing.h"

void TWebModule1::GarsonGET(const web::Request&, web::Response& Response) {
  list_rows(catalogue().qryGarson, Response, [](db::Dataset& row) {
    add_field_text(row, "GARSON_ID");
    add_field_text(row, "GARSON");
  });
}
