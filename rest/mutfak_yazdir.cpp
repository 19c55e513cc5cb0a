#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/print_steps.h"

void TWebModule1::MutfakYazdirPOST(const web::Request& Request, web::Response&) {
  read_body(Request);
  bind_bill_and_lines(open_bill_and_lines());
  print_report("/mutfakfisi.fr3", "YAZICI_2");
  // Only a ticket that came out marks the lines as sent: after a failed print
  // the kitchen would never see them, and a retry must print them again.
  // Cancelled lines are marked too, so they never reach a later ticket.
  s_DM->SQL.close();
  s_DM->SQL.set_sql(
      {"UPDATE T_STOK_HAREKET SET", "YAZDIR_CIKAN = MIKTAR", "WHERE ADISYON_ID = :D_ADISYON_ID "});
  s_DM->SQL.param_by_name("D_ADISYON_ID").set_as_string(key_read("ADISYON_ID"));
  s_DM->SQL.exec_sql();
  s_DM->IBTransaction1.commit_retaining();
}
