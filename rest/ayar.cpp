#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::AyarGET(const web::Request&, web::Response& Response) {
  s_DM->qryAyar.close();
  s_DM->qryAyar.open();
  // One object from the current row, even when the table has none.
  create_array();
  create_row();
  add_field_text(s_DM->qryAyar, "STOK_GRUPLAMA");
  add_field_text(s_DM->qryAyar, "MOBIL_H");
  append_row();
  finish_listing(Response);
}

void TWebModule1::AyarPUT(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  s_DM->qryAyar.open();
  s_DM->qryAyar.edit();
  s_DM->qryAyar.field_by_name("MOBIL_H").set_as_string(key_read("MOBIL_H"));
  s_DM->qryAyar.post();  // qryAyarAfterPost commits
}
