#include <string>
#include <string_view>

#include "datamodule/u_s_DM.h"
#include "platform/locale/date_time.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"

namespace {

constexpr std::string_view kLineNumberContentType = "application/text ; charset = UTF8";

}  // namespace

// The dataset is opened only when closed: a line is searched among the rows of
// its last opening, and a new one stays among them until the next listing.

void TWebModule1::AdisyonHareketPOST(const web::Request& Request, web::Response& Response) {
  read_body(Request, context_.regional);
  db::EditableDataset& hareket = s_DM->Q_AdisyonHareket;
  hareket.open();
  hareket.insert();
  // The database fills in the rest: name, code, price, quantity, amounts, codes.
  for (const char* column : {"STOK_ID", "ADISYON_ID", "GARSON"})
    hareket.field_by_name(column).set_as_string(key_read(column));
  hareket.post();  // SN from its generator; Q_AdisyonHareketAfterPost commits
  Response.set_content_type(std::string(kLineNumberContentType));
  Response.set_content(hareket.field_by_name("SN").as_string());
  s_DM->IBTransaction1.commit_retaining();
}

void TWebModule1::AdisyonHareketPUT(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  db::EditableDataset& hareket = s_DM->Q_AdisyonHareket;
  hareket.open();
  const bool found = hareket.locate("SN", key_read("SN"));
  if (found) hareket.edit();
  // Without the line every key is still read, so a body that lacks one fails
  // the same way whether or not its line is there.
  const auto set = [&](std::string_view column, const std::string& text) {
    if (found) hareket.field_by_name(column).set_as_string(text);
  };
  if (key_read("IPTAL_ID") == "2") {
    set("IPTAL_ID", "2");
    set("I_KULLANICI", key_read("GARSON"));
    if (found) hareket.field_by_name("TARIH").set_as_date_time(context_.now());
  }
  set("MIKTAR", key_read("MIKTAR"));
  set("MUTFAK_ACIKLAMA", key_read("MUTFAK_ACIKLAMA"));
  if (found) hareket.post();  // only the columns set here; Q_AdisyonHareketAfterPost commits
  s_DM->IBTransaction1.commit_retaining();
}
