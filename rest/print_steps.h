#pragma once

#include <string_view>

#include "platform/report/report_dataset.h"
#include "rest/service_context.h"

// The steps the kitchen ticket and the bill receipt share, on s_DM and the
// parsed body. Only the resource thread calls them (TWebModule1::serve).

// Q_Adisyon reopened and positioned on the body's "ADISYON_ID", SQL open on
// that bill's live lines. Gives how ds_Dataset1 is to offer the bill: its
// current row, or no row when the bill was not found (the cursor then stands
// on some other bill).
report::RowScope open_bill_and_lines();

// ds_Dataset1 on the bill, ds_Dataset2 on the lines.
void bind_bill_and_lines(report::RowScope bill);

// Loads the template (its name begins with the separator) from the context's
// template folder and prints it, in the context's regional settings, on the
// printer named in the settings column, without a dialog. Throws when nothing
// could be printed, naming the template or the printer.
void print_report(const ServiceContext& context, std::string_view template_name,
                  std::string_view printer_column);
