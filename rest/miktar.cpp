#include <string>

#include "datamodule/u_s_DM.h"
#include "platform/locale/date_time.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

void TWebModule1::MiktarPUT(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  db::EditableDataset& hareket = s_DM->Q_AdisyonHareket;
  hareket.open();  // not reopened: the line is searched among the rows of the last opening
  const bool found = hareket.locate("SN", key_read("SN"));
  const std::string id = key_read("ID");
  if (id == "1" || id == "2") {
    if (found) {
      hareket.edit();
      db::Field& miktar = hareket.field_by_name("MIKTAR");
      miktar.set_as_float(miktar.as_float() + (id == "1" ? 1 : -1));  // no bound either way
    }
    if (id == "2") {
      // A step down records who took it back and when; a step up neither.
      const std::string garson = key_read("GARSON");
      if (found) {
        hareket.field_by_name("E_KULLANICI").set_as_string(garson);
        hareket.field_by_name("TARIH").set_as_date_time(context_.now());
      }
    }
    if (found) hareket.post();  // only the columns set here; Q_AdisyonHareketAfterPost commits
  }
  s_DM->IBTransaction1.commit_retaining();
}
