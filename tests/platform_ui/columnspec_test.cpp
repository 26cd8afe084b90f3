// Column specification texts of the report lists.
#include <gtest/gtest.h>

#include "platform/ui/controlspec.h"

namespace {

TEST(ColumnSpec, EntriesAndPiecesDropEmptyParts) {
    struct Case {
        const char* spec;
        std::vector<std::tuple<std::string, int, ui::Align>> columns;
    };
    // Entries split at ';' and pieces at ',', and empty ones are dropped, so "Name,,1" reads 1 as
    // the width. A missing width gives 100 and a non-number gives 0. Align 1 is Center, 2 is
    // Right, and 7 or none is Left.
    const Case cases[] = {
        {"No.,40,1;ID,120;Level,80,2;",
         {{"No.", 40, ui::Align::Center}, {"ID", 120, ui::Align::Left}, {"Level", 80, ui::Align::Right}}},
        {"Name,,1", {{"Name", 1, ui::Align::Left}}},
        {"Name", {{"Name", 100, ui::Align::Left}}},
        {";;Date,150,7;;", {{"Date", 150, ui::Align::Left}}},
        {"Odd,x", {{"Odd", 0, ui::Align::Left}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        auto parsed = ui::ParseColumnSpec(c.spec);
        ASSERT_EQ(parsed.size(), c.columns.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].name, std::get<0>(c.columns[i]));
            EXPECT_EQ(parsed[i].width, std::get<1>(c.columns[i]));
            EXPECT_EQ(parsed[i].align, std::get<2>(c.columns[i]));
        }
    }
}

}  // namespace
