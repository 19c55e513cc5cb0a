#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::MasaGET(const web::Request&, web::Response& Response) {
  // The declared select has no order; this one stays in force for the writers' opens too.
  s_DM->Q_Masa.set_select_sql({"SELECT * FROM T_MASA ORDER BY MASA_ID"});
  list_rows(s_DM->Q_Masa, Response, [this](db::Dataset& row) {
    add_field_text(row, "MASA_ID");
    add_field_text(row, "MASA_ADI");
    add_field_text(row, "ACIK_KAPALI");
    add_amount_text(row, "TUTAR", context_.regional);
  });
}
