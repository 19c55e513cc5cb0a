#include "rest/print_steps.h"

#include <memory>
#include <string>

#include "datamodule/u_s_DM.h"
#include "platform/report/db_row_source.h"
#include "rest/json_steps.h"

report::RowScope open_bill_and_lines() {
  s_DM->Q_Adisyon.close();
  s_DM->Q_Adisyon.open();
  const bool found = s_DM->Q_Adisyon.locate("ADISYON_ID", key_read("ADISYON_ID"));
  s_DM->SQL.close();
  s_DM->SQL.set_sql(
      {"SELECT * FROM T_STOK_HAREKET WHERE ADISYON_ID = :ADISYON_ID", "AND IPTAL_ID = 1 "});
  s_DM->SQL.param_by_name("ADISYON_ID").set_as_string(key_read("ADISYON_ID"));
  s_DM->SQL.open();
  return found ? report::RowScope::current_row : report::RowScope::no_row;
}

void bind_bill_and_lines(report::RowScope bill) {
  s_DM->ds_Dataset1.set_data_set(std::make_unique<report::DbRowSource>(s_DM->Q_Adisyon), bill);
  s_DM->ds_Dataset2.set_data_set(std::make_unique<report::DbRowSource>(s_DM->SQL));
}

void print_report(const ServiceContext& context, std::string_view template_name,
                  std::string_view printer_column) {
  s_DM->Report.load_from_file(context.template_folder + std::string(template_name));
  // Not closed first: the printer names are those of the settings row as last opened.
  s_DM->qryAyar.open();
  s_DM->Report.print_options().printer = s_DM->qryAyar.field_by_name(printer_column).as_string();
  s_DM->Report.prepare_report(true, context.regional);
  s_DM->Report.print_options().show_dialog = false;
  s_DM->Report.print();
}
