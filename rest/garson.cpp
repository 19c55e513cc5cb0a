#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::GarsonGET(const web::Request&, web::Response& Response) {
  list_rows(s_DM->qryGarson, Response, [](db::Dataset& row) {
    add_field_text(row, "GARSON_ID");
    add_field_text(row, "GARSON");
  });
}
