/*
 * Turns academy figures into the text the pages show, falling back to the number or a fixed text
 * when a table has no entry.
 */
#include "items/academy/guildacademytexts.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"

std::string AcademyClassName(std::uint8_t charClass) {
    std::string name = GetClassNameText(charClass);
    return name.empty() ? std::to_string(charClass) : name;
}

std::string AcademyDateText(const Timestamp& t) {
    return FormatText("%d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
}

std::string AcademyItemName(std::uint16_t itemId) {
    return GetItemDisplayName(itemId).value_or(FormatText("None Item(%d)", itemId));
}

std::string AcademyOptionTypeText(std::int32_t optionType) {
    static constexpr const char* kTexts[] = {"MONEY", "ITEM", "LOT", "UPGRADE"};
    // Only 0 to 3 index the table. The signed check sends -1, 4 and anything beyond to the
    // fallback text instead of reading outside the array.
    if (optionType >= 0 && optionType < static_cast<std::int32_t>(std::size(kTexts)))
        return kTexts[optionType];
    return "Not Define Option Type";
}
