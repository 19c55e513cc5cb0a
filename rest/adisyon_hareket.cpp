#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::AdisyonHareketGET(const web::Request&, web::Response& Response) {
  list_rows(s_DM->Q_AdisyonHareket, Response, [this](db::Dataset& row) {
    for (const char* column : {"SN", "ADISYON_ID", "MIKTAR", "STOK_ID", "STOK_KODU", "STOK_ADI"})
      add_field_text(row, column);
    add_amount_text(row, "SATIS_FIYATI", context_.regional);
    for (const char* column : {"MUTFAK_ACIKLAMA", "IPTAL_ID", "GARSON"})
      add_field_text(row, column);
  });
}
