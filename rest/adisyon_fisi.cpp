#include <memory>

#include "datamodule/u_s_DM.h"
#include "platform/report/db_row_source.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/print_steps.h"

void TWebModule1::AdisyonYazdirPOST(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  const report::RowScope bill = open_bill_and_lines();
  s_DM->SQL_2.close();
  s_DM->SQL_2.set_sql(
      {"SELECT SUM(TUTAR) AS T_TUTAR, COUNT(*) AS T_KAYIT, SUM(MIKTAR) AS "
       "T_MIKTAR,SUM(ISKONTO_TUTAR) AS T_ISK,SUM(ARA_TUTAR) AS T_ARA_TUTAR FROM "
       "T_STOK_HAREKET WHERE ADISYON_ID = :ADISYON_ID AND IPTAL_ID = 1"});
  s_DM->SQL_2.param_by_name("ADISYON_ID").set_as_string(key_read("ADISYON_ID"));
  s_DM->SQL_2.open();
  bind_bill_and_lines(bill);
  s_DM->ds_DataSet3.set_data_set(std::make_unique<report::DbRowSource>(s_DM->SQL_2));
  print_report(context_, "/adisyonfisi.fr3", "YAZICI_1");
}
