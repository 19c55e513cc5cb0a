#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/read_listing.h"

void TWebModule1::GrupGET(const web::Request&, web::Response& Response) {
  list_rows(catalogue().qryGrup, Response, [](db::Dataset& row) {
    add_field_text(row, "GRUBU_ID");
    add_field_text(row, "GRUBU");
    add_field_text(row, "SIRA_NO");
  });
}
