// Loading and cross-checking the game server's item tables.
#include "earlier/server/itemdatabox.h"

#include <algorithm>
#include <new>
#include <string>

#include "foundation/assertclass.h"
#include "foundation/bytecursor.h"

namespace Earlier {

namespace {

// A path relative to the working directory; every table path is this folder plus a file name.
constexpr const char* kFolder = "../9Data/Torvane/";
// The ItemInfo name lies after the u16 item id and takes kNameRoom bytes.
constexpr std::size_t kItemInfoName = 2;
constexpr std::size_t kNameRoom = 32;

// Index i gives SpecialID(i). The null entry makes slot 1 kNoItem, and every other name must be an
// ItemInfo name or the load ends the process.
constexpr std::array<const char*, ItemDataBox::kSpecialCount> kSpecialNames = {
    "Cen",
    nullptr,
    "SilverWings",
    "PresentBox",
    "FreeStatusReloadAll",
    "SkillReloadbundleAll",
    "FreeStatusReloadOne",
    "SkillReloadbundleOne",
    "LicenseClear",
    "House_MushRoom",
    "HPMPotion1",
    "HPMPotion2",
    "SPMPotion1",
    "SPMPotion2",
    "Roar",
    "GoddessWing",
    "MemoryFeather",
    "WingStone01_1",
    "KQ_SoulCrystal"};

std::string NameAt(const std::uint8_t* record, std::size_t offset) {
    return std::string(BoundedText(record + offset, kNameRoom));
}

}  // namespace

// The order matters. Counts are checked before the index is sized, and the index and names are
// filled before GradeItemOption and the special ids look items up by name.
void ItemDataBox::idb_Load() {
    m_itemInfo.bdb_ReadData(std::string(kFolder) + "ItemInfo.tvd");
    m_itemInfoServer.bdb_ReadData(std::string(kFolder) + "ItemInfoServer.tvd");
    m_gradeItemOption.bdb_ReadData(std::string(kFolder) + "GradeItemOption.tvd");
    m_recordCount = static_cast<std::int32_t>(m_itemInfo.Count());
    CheckCounts();
    BuildIndex();
    IndexItems();
    IndexGradeOptions();
    FillSpecialIds();
}

std::uint16_t ItemDataBox::idb_MakeSpecialID(const char* name) const {
    // A negative result means no item has this name.
    const std::int32_t id = m_names.nt_Find(name);
    if (id < 0) TableFault::Fatal("ItemDataBox::idb_MakeSpecialID : Wrong Item Id", name);
    return static_cast<std::uint16_t>(id);
}

const ItemDataBox::IndexEntry* ItemDataBox::operator[](std::uint32_t id) const {
    return id < m_indexSize ? &m_index[id] : nullptr;
}

// Differing counts end the load; the first pair of ids that differ tells where.
void ItemDataBox::CheckCounts() const {
    const std::uint32_t serverCount = m_itemInfoServer.Count();
    if (serverCount == m_itemInfo.Count()) return;
    g_AssertClass.ac_AssertFail("ItemDataBox::idb_Load : DataNumber not match", 0);
    // Only rows present in both tables are compared. A differing pair ends the process with both
    // ids; if none differ, FatalExit ends it.
    const std::uint32_t common = std::min(serverCount, m_itemInfo.Count());
    for (std::uint32_t i = 0; i < common; ++i) {
        const int id = ReadU16le(m_itemInfo[i]);
        const int serverId = static_cast<int>(ReadU32le(m_itemInfoServer[i]));
        if (id != serverId) TableFault::Fatal("Diff : ", id, serverId);
    }
    FatalExit("ItemDataBox::idb_Load : DataNumber not match");
}

void ItemDataBox::BuildIndex() {
    std::uint32_t highest = 0;
    for (std::uint32_t i = 0; i < m_itemInfo.Count(); ++i)
        highest = std::max<std::uint32_t>(highest, ReadU16le(m_itemInfo[i]));
    // The index has room for the highest id plus one, so ids 3, 5 and 7 give 8 entries; an empty
    // ItemInfo gives 0.
    m_indexSize = m_itemInfo.Count() ? highest + 1 : 0;
    // The () zeroes every entry, so a null itemInfo means no item has that id.
    m_index.reset(new (std::nothrow) IndexEntry[m_indexSize]());
    if (!m_index)
        TableFault::Fatal("ItemDataBox::idb_Load : Memory leak for index in Item",
                          static_cast<int>(m_indexSize));
}

void ItemDataBox::IndexItems() {
    for (std::uint32_t i = 0; i < m_itemInfo.Count(); ++i) {
        const std::uint8_t* item = m_itemInfo[i];
        const std::uint8_t* server = m_itemInfoServer[i];
        const std::uint16_t id = ReadU16le(item);
        // Both tables must list items in the same order: row i's u16 ItemInfo id must equal its
        // u32 ItemInfoServer id.
        if (id != ReadU32le(server))
            TableFault::Fatal("ItemDataBox::idb_Load : Order not match", id);
        IndexEntry& entry = m_index[id];
        // An id that appears twice in ItemInfo ends the load.
        if (entry.itemInfo) TableFault::Fatal("ItemDataBox::idb_Load : Duplicate Item handle", id);
        entry.itemInfo = item;
        entry.itemInfoServer = server;
        m_names.nt_Insert(NameAt(item, kItemInfoName), id);
    }
}

void ItemDataBox::IndexGradeOptions() {
    for (std::uint32_t i = 0; i < m_gradeItemOption.Count(); ++i) {
        const std::uint8_t* grade = m_gradeItemOption[i];
        const std::string name = NameAt(grade, 0);
        // Each GradeItemOption row names its item, and an unknown name ends the process inside
        // idb_MakeSpecialID.
        const std::uint16_t id = idb_MakeSpecialID(name.c_str());
        if (id >= m_indexSize)
            TableFault::Fatal("ItemDataBox::idb_Load(GradeItemOption) : Invalid Item Index",
                              name.c_str());
        IndexEntry& entry = m_index[id];
        // Each item may have only one GradeItemOption row.
        if (entry.gradeItemOption)
            TableFault::Fatal("ItemDataBox::idb_Load(GradeItemOption) : Duplicate Item handle",
                              name.c_str());
        entry.gradeItemOption = grade;
    }
}

void ItemDataBox::FillSpecialIds() {
    for (std::size_t slot = 0; slot < kSpecialCount; ++slot)
        m_specialIds[slot] = kSpecialNames[slot] ? idb_MakeSpecialID(kSpecialNames[slot]) : kNoItem;
}

}  // namespace Earlier
