/*
 * Texts that name storage places and items for the tool forms, plus the call that sets the
 * property-page font. Each function builds its text in its own static string, so a returned
 * pointer holds only until that function is called again.
 */
#include "shell/kit/formhelpers.h"

#include <cstdio>
#include <string>

#include "foundation/bytecursor.h"
#include "foundation/data/itemdatabox.h"
#include "foundation/gametext.h"
#include "platform/ui/desktop.h"

namespace {

constexpr const char* kStorageTypes[16] = {
    "SEA_WAR",    "EMBLEM",   "REWARD_STORAGE", "MH_FURNITURE",  "GUILD",         "PAY_STORAGE",
    "STORAGE",    "QUEST_INVEN", "EQUIPPED",    "CHAR_INVEN",    "ITEMCHEST",     "DB_EXCHANGE",
    "MINIHOUSESKIN", "MH_ACCESSORY", "MH_TILEALL", "UNKNOWN",
};

// A negative code or one above 15 maps to 15, the UNKNOWN entry.
int KnownType(int code) { return code < 0 || code > 15 ? 15 : code; }

}  // namespace

const char* GetStorageTypeName(int code) {
    static std::string text;
    char buffer[64];
    int type = KnownType(code);
    std::snprintf(buffer, sizeof buffer, "%02d-%s", type, kStorageTypes[type]);
    text = buffer;
    return text.c_str();
}

const char* GetStoragePosText(std::uint16_t slot, int layout) {
    static std::string text;
    // Layout 1 splits the slot word at bit 10, any other layout at bit 12: slot 0x0805 gives type
    // 2, position 5 under layout 1, and type 0, position 2053 otherwise.
    int type = layout == 1 ? slot >> 10 : slot >> 12;
    int position = layout == 1 ? slot & 0x3FF : slot & 0xFFF;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s,Pos=%d", kStorageTypes[KnownType(type)], position);
    text = buffer;
    return text.c_str();
}

const char* GetItemNameText(int id) {
    static std::string text;
    // An id outside 0 to 0xFFFF skips the lookup and reads as unknown.
    const auto* entry = id >= 0 && id <= 0xFFFF ? g_ItemDataBox[static_cast<std::uint16_t>(id)] : nullptr;
    char number[16];
    if (entry && entry->data) {
        // The number shown is the record id read low byte first from the entry's data, not the id
        // passed in.
        std::uint16_t recordId = static_cast<std::uint16_t>(entry->data[0] | entry->data[1] << 8);
        std::snprintf(number, sizeof number, "(%05d)", recordId);
        text = GameTextToUtf8(BoundedText(entry->data + ItemInfoRecord::kDisplayName,
                                          ItemInfoRecord::kDisplayNameSize)) + number;
    } else {
        std::snprintf(number, sizeof number, "(%05d)", id);
        text = std::string("UNKNOWNED") + number;
    }
    return text.c_str();
}

int SetPropPageFont(std::string_view face, std::uint16_t points) {
    ui::SetPageFont(face, points);
    return 1;
}
