/*
 * Builds the statistics program's workbook name and arguments from a boundary date, and resolves
 * where the written workbook is opened from.
 */
#include "logs/statisticsprogram.h"

#include "foundation/formattext.h"

namespace StatisticsProgram {
namespace {

std::string DateText(const ui::DateTime& date) {
    // Pads the year to four digits and the month and day to two each.
    return FormatText("%04d-%02d-%02d", date.year, date.month, date.day);
}

}  // namespace

std::string DefaultOutputName(const ui::DateTime& boundary) {
    return "Report_Manually/Torvane_Statistics_" + DateText(boundary) + ".xls";
}

std::vector<std::string> Arguments(const ui::DateTime& boundary, const std::string& outputName) {
    return {"/RESETDIR", "/DATE", DateText(boundary), "/OUTFN", outputName};
}

std::string WorkbookPath(const std::string& outputName) {
    // A leading '/' marks a full path; any other name, such as the default "Report_Manually/…", is
    // prefixed with "Statistics/".
    if (outputName.starts_with('/')) return outputName;
    return kFolder + outputName;
}

}  // namespace StatisticsProgram
