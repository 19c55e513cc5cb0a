#include "datamodule/u_s_DM.h"
#include "platform/locale/date_time.h"
#include "platform/locale/field_text.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::AdisyonPOST(const web::Request& Request, web::Response&) {
  db::EditableDataset& adisyon = s_DM->Q_Adisyon;
  adisyon.close();
  adisyon.open();
  read_body(Request, context_.regional);
  adisyon.append();
  adisyon.field_by_name("GARSON").set_as_string(key_read("GARSON"));
  adisyon.field_by_name("MASA_ID").set_as_string(key_read("MASA_ID"));
  adisyon.field_by_name("TURU_ID").set_as_string("1");
  // Through the regional text, as the desktop program stamps its bills: whole seconds.
  adisyon.field_by_name("TARIH").set_as_string(
      locale::date_time_text(context_.now(), context_.regional));
  adisyon.post();  // Q_AdisyonAfterPost commits

  // Not reopened: the tables of the last listing are searched, and only the
  // columns set here are written back over the row.
  db::EditableDataset& masa = s_DM->Q_Masa;
  masa.open();
  if (masa.locate("MASA_ID", key_read("MASA_ID"))) {
    masa.edit();
    masa.field_by_name("ACILIS_TARIHI").set_as_date_time(context_.now());
    masa.field_by_name("ACIK_KAPALI").set_as_string("2");
    masa.post();  // Q_MasaAfterPost commits
  }
  s_DM->IBTransaction1.commit_retaining();
}

void TWebModule1::AdisyonPUT(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  db::Query& sum = s_DM->SQL;
  sum.close();
  sum.set_sql({"SELECT SUM(ARA_TUTAR) AS T FROM T_STOK_HAREKET",
               "WHERE IPTAL_ID = 1 AND ADISYON_ID = :D_ADISYON_ID"});
  sum.param_by_name("D_ADISYON_ID").set_as_string(key_read("ADISYON_ID"));
  sum.open();

  db::EditableDataset& masa = s_DM->Q_Masa;
  masa.open();
  if (masa.locate("MASA_ID", key_read("MASA_ID"))) {
    masa.edit();
    masa.field_by_name("TUTAR").set_as_float(sum.field_by_name("T").as_float());  // no line: 0
    masa.post();  // Q_MasaAfterPost commits
  }
  s_DM->IBTransaction1.commit_retaining();
}
