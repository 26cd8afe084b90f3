/*
 * Keeps one entry per listed data table under a lowercase name, and stores a digest when a
 * registered path names one of those tables.
 */
#include "foundation/data/datafiledigests.h"

#include <cctype>

namespace {

// The order here sets each entry's index for At. Case does not matter, because the constructor
// lowercases every name.
constexpr std::array<const char*, DataFileDigests::kEntryCount> kNames = {
    "AbState.tvd",         "ActiveSkill.tvd",     "CharacterTitleData.tvd",
    "ChargedEffect.tvd",   "ClassName.tvd",       "Gather.tvd",
    "GradeItemOption.tvd", "ItemDismantle.tvd",   "ItemInfo.tvd",
    "MapInfo.tvd",         "MiniHouse.tvd",       "MiniHouseFurniture.tvd",
    "MiniHouseObjAni.tvd", "MobInfo.tvd",         "PassiveSkill.tvd",
    "Riding.tvd",          "SubAbState.tvd",      "UpgradeInfo.tvd",
    "WeaponAttrib.tvd",    "WeaponTitleData.tvd", "MiniHouseFurnitureObjEffect.tvd",
    "SetItem.tvd",         "SetItemEffect.tvd",   "MiniHouseEndure.tvd",
    "DiceDividind.tvd",
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Goes through unsigned char because tolower with a negative char value is undefined.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

DataFileDigests::DataFileDigests() {
    for (std::size_t i = 0; i < kEntryCount; ++i) m_entries[i].name = Lower(kNames[i]);
}

bool DataFileDigests::Register(std::string_view path, std::string_view digest) {
    std::string lower = Lower(path);
    Entry* entry = nullptr;
    std::size_t start = 0;
    // Tests each component between slashes or backslashes in turn, and the first component
    // matching a name wins. For example, data/iteminfo.tvd tests data, then iteminfo.tvd.
    while (!entry && start <= lower.size()) {
        std::size_t end = lower.find_first_of("/\\", start);
        if (end == std::string::npos) end = lower.size();
        std::string_view component(lower.data() + start, end - start);
        for (Entry& candidate : m_entries)
            if (candidate.name == component) {
                entry = &candidate;
                break;
            }
        start = end + 1;
    }
    if (!entry) return true;
    if (m_count > kEntryCount) return false;
    // Keeps at most 32 characters. Registering the same table again overwrites its digest and adds
    // to the count again.
    entry->digest = std::string(digest.substr(0, 32));
    entry->registered = true;
    ++m_count;
    return true;
}
