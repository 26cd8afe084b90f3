// What the statistics program is told, and where its workbook is opened from.
#include "logs/statisticsprogram.h"

#include <gtest/gtest.h>

namespace {

using namespace StatisticsProgram;

// The boundary's time of day, 23:59:59, leaves no trace. Only the year, month and day reach the
// file name and the /DATE argument, both written as YYYY-MM-DD.
TEST(StatisticsProgram, TellsTheDateInOneFormAndTheOutputNameAsOneArgument) {
    const ui::DateTime boundary{2010, 6, 5, 23, 59, 59};
    EXPECT_EQ(DefaultOutputName(boundary), "Report_Manually/Torvane_Statistics_2010-06-05.xls");
    EXPECT_EQ(Arguments(boundary, DefaultOutputName(boundary)),
              (std::vector<std::string>{"/RESETDIR", "/DATE", "2010-06-05", "/OUTFN",
                                        "Report_Manually/Torvane_Statistics_2010-06-05.xls"}));
    // A three-digit year is padded to four digits, so 987 becomes "0987". A name with spaces stays
    // one argument after /OUTFN and is not quoted.
    EXPECT_EQ(Arguments({987, 12, 31}, "My Reports/June figures.xls"),
              (std::vector<std::string>{"/RESETDIR", "/DATE", "0987-12-31", "/OUTFN",
                                        "My Reports/June figures.xls"}));
}

// A relative name, with or without its own folder, is put under "Statistics/". A name starting
// with '/' comes back unchanged.
TEST(StatisticsProgram, OpensAFullPathAsItIsAndAnyOtherNameBelowTheProgramsFolder) {
    EXPECT_EQ(WorkbookPath("Report_Manually/a.xls"), "Statistics/Report_Manually/a.xls");
    EXPECT_EQ(WorkbookPath("a b.xls"), "Statistics/a b.xls");
    EXPECT_EQ(WorkbookPath("/srv/reports/a.xls"), "/srv/reports/a.xls");
}

}  // namespace
