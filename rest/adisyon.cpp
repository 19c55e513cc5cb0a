#include "datamodule/u_s_DM.h"
#include "platform/locale/date_time.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::AdisyonGET(const web::Request&, web::Response& Response) {
  list_rows(s_DM->Q_Adisyon, Response, [this](db::Dataset& row) {
    // Exact equality with today at midnight, not a same-day test: a bill opened
    // here carries its time of day and so lists without its waiter.
    if (row.field_by_name("TARIH").as_date_time() == context_.now().today())
      add_field_text(row, "GARSON");
    add_field_text(row, "ADISYON_ID");
    add_field_text(row, "MASA_ID");
  });
}
