#include <optional>
#include <string>
#include <vector>

#include "datamodule/u_s_DM.h"
#include "rest/WebModuleUnit1.h"
#include "rest/json_steps.h"
#include "rest/print_steps.h"

namespace {

// A line as the ticket read it: the quantity it went to the kitchen with.
struct ReadLine {
  std::string sn;
  std::optional<double> miktar;  // none for NULL
};

std::optional<double> quantity(const db::Field& field) {
  if (field.is_null()) return std::nullopt;
  return field.as_float();
}

// Every row of SQL, read now: the ticket is laid out over these very rows, so
// a line the till adds or changes while the ticket prints is not among them.
std::vector<ReadLine> read_lines() {
  std::vector<ReadLine> lines;
  for (s_DM->SQL.first(); !s_DM->SQL.eof(); s_DM->SQL.next())
    lines.push_back(
        {s_DM->SQL.field_by_name("SN").as_string(), quantity(s_DM->SQL.field_by_name("MIKTAR"))});
  return lines;
}

// Each line the ticket read counts as sent up to the quantity it was read
// with, so a quantity raised since keeps the rest for the next ticket. The
// bill's lines that no ticket lists (cancelled) count as wholly sent.
void mark_sent(const std::vector<ReadLine>& lines) {
  s_DM->SQL.close();
  s_DM->SQL.set_sql({"UPDATE T_STOK_HAREKET SET", "YAZDIR_CIKAN = :MIKTAR", "WHERE SN = :SN "});
  for (const ReadLine& line : lines) {
    db::Param& miktar = s_DM->SQL.param_by_name("MIKTAR");
    // As the double it was read as: the server's reading of a text may be a bit off.
    if (line.miktar)
      miktar.set_as_float(*line.miktar);
    else
      miktar.set_as_string("");
    s_DM->SQL.param_by_name("SN").set_as_string(line.sn);
    s_DM->SQL.exec_sql();
  }
  s_DM->SQL.set_sql({"UPDATE T_STOK_HAREKET SET", "YAZDIR_CIKAN = MIKTAR",
                     "WHERE ADISYON_ID = :D_ADISYON_ID AND IPTAL_ID IS DISTINCT FROM 1 "});
  s_DM->SQL.param_by_name("D_ADISYON_ID").set_as_string(key_read("ADISYON_ID"));
  s_DM->SQL.exec_sql();
  s_DM->IBTransaction1.commit_retaining();
}

}  // namespace

void TWebModule1::MutfakYazdirPOST(const web::Request& Request, web::Response&) {
  read_body(Request, context_.regional);
  bind_bill_and_lines(open_bill_and_lines());
  const std::vector<ReadLine> lines = read_lines();
  print_report(context_, "/mutfakfisi.fr3", "YAZICI_2");
  // Only a ticket that came out marks the lines as sent: after a failed print
  // the kitchen would never see them, and a retry must print them again.
  mark_sent(lines);
}
