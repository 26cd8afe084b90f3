/*
 * Turns academy values into display text: a class name from the class-name table, a timestamp, an
 * item's display name and a reward option type's label. Each falls back to a number or a fixed
 * text when the value has no entry.
 */
#include "items/guildacademytexts.h"

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"

namespace {

constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;

}  // namespace

std::string AcademyClassName(std::uint8_t charClass) {
    // A class outside the table, or whose record is too short to hold the 48-byte name at offset
    // 5, shows as its number, e.g. class 200 as "200".
    if (charClass >= g_ClassNameTable.RecordCount() ||
        g_ClassNameTable.GetRecordSize(charClass) < kClassNameOffset + kClassNameBytes)
        return std::to_string(charClass);
    return GameTextToUtf8(
        BoundedText(g_ClassNameTable.GetRecord(charClass) + kClassNameOffset, kClassNameBytes));
}

std::string AcademyDateText(const Timestamp& t) {
    // Month through second are zero-padded to two digits; the year is printed as is.
    return FormatText("%d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
}

std::string AcademyItemName(std::uint16_t itemId) {
    const auto* entry = g_ItemDataBox[itemId];
    // An id without item data shows as "None Item(id)".
    if (!entry || !entry->data) return FormatText("None Item(%d)", itemId);
    return GameTextToUtf8(
        BoundedText(entry->data + ItemInfoRecord::kDisplayName, ItemInfoRecord::kDisplayNameSize));
}

std::string AcademyOptionTypeText(std::int32_t optionType) {
    static constexpr const char* kTexts[] = {"MONEY", "ITEM", "LOT", "UPGRADE"};
    // Types 0 to 3 index the table; any other, negative included, gets the fixed text.
    if (optionType >= 0 && optionType < static_cast<std::int32_t>(std::size(kTexts)))
        return kTexts[optionType];
    return "Not Define Option Type";
}
