#pragma once

#include <string_view>

#include "platform/text/fill.h"

namespace report {

inline constexpr std::string_view kTemplateNotFound =
    "Report template '%s' was not found: nothing to print";
inline constexpr std::string_view kNoPreparedPages =
    "Report template '%s' has no prepared pages to print";
inline constexpr std::string_view kTemplateInvalid = "Report template '%s' is not valid: %s";
inline constexpr std::string_view kFontNotInstalled =
    "Report template '%s' names the font '%s', which is not installed";
inline constexpr std::string_view kUnknownDataset =
    "Report template '%s' names the report dataset '%s', which the report does not have";
inline constexpr std::string_view kDatasetNotBound =
    "Report dataset '%s' is not bound to a dataset";
inline constexpr std::string_view kPrinterNotFound = "Printer '%s' is not installed";
inline constexpr std::string_view kPrinterRejecting = "Printer '%s' does not accept jobs%s";
inline constexpr std::string_view kPrinterStopped =
    "stopped: its jobs wait until it is started (cupsenable)%s";
inline constexpr std::string_view kPrintServerUnreachable =
    "Cannot reach the print server (CUPS) at %s";
inline constexpr std::string_view kPrintFailed = "Printing on '%s' failed: %s";
inline constexpr std::string_view kPrintoutNotWritten = "Cannot write the printout %s: %s";

// What is wrong in a template; kTemplateInvalid says which template.
inline constexpr std::string_view kUnknownAttribute = "unknown attribute '%s' on <%s>";
inline constexpr std::string_view kNotALength = "'%s' is not a length for '%s' on <%s>";
inline constexpr std::string_view kAttributeNeeded = "<%s> needs '%s'";
inline constexpr std::string_view kNoSuchChoice = "'%s' is no choice for '%s' on <%s>";
inline constexpr std::string_view kUnknownElement = "unknown element <%s>";
inline constexpr std::string_view kUnknownBand = "unknown band <%s>";
inline constexpr std::string_view kNoRoomInMargins = "the margins leave no room on <page>";
inline constexpr std::string_view kNotWellFormed = "%s at offset %s";
inline constexpr std::string_view kRootNotReport = "the root element is not <report>";
inline constexpr std::string_view kUnreadableBracket = "cannot read [%s]";
inline constexpr std::string_view kUnclosedBracket = "'[' without ']' in \"%s\"";

using text::fill;

}  // namespace report
