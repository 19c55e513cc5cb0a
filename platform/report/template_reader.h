#pragma once

#include <optional>
#include <string>

#include "platform/report/design.h"

namespace report {

// Reads a report template: an XML file of our own, kept under the ".fr3" name
// the system looks for.
//
//   <report>
//     <page width="58" height="auto" left="2.5" right="2.5" top="5" bottom="5">
//       <title height="12">
//         <text left="0" top="1" width="53" height="4" size="9" bold="true"
//               align="center" font="DejaVu Sans">MUTFAK FİŞİ [Date]-[Time]</text>
//         <line left="0" top="5.5" width="53" style="dotted" weight="0.2"/>
//       </title>
//       <masterdata dataset="ds_Dataset2" height="8" hide-when-zero="YAZDIR_KALAN">
//         <text ... format="amount">[ds_Dataset2."TUTAR"]</text>
//       </masterdata>
//       <summary height="10"> ... </summary>
//     </page>
//   </report>
//
// Lengths in millimetres; a page's height="auto" makes it as long as its
// content. Nothing when the file does not exist; throws ReportError naming the file
// and the fault when it cannot be read or is not such a template.
std::optional<Design> read_template(const std::string& path);

}  // namespace report
