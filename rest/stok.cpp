#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/read_listing.h"

void TWebModule1::StokGET(const web::Request&, web::Response& Response) {
  list_rows(catalogue().qryStok, Response, [this](db::Dataset& row) {
    add_field_text(row, "STOK_ID");
    add_field_text(row, "STOK_KODU");
    add_field_text(row, "STOK_ADI");
    add_amount_text(row, "SATIS_FIYATI", context_.regional);
    add_field_text(row, "GRUBU_ID");
  });
}
