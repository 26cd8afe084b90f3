#include "foundation/data/itemdatabox.h"

#include "foundation/assertclass.h"
#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/gamepath.h"

ItemDataBox::ItemDataBox(const std::string& path, bool onlyIfPresent) {
    if (onlyIfPresent)
        idb_LoadIfExists(path);
    else
        idb_LoadItemInfo(path);
}

void ItemDataBox::Unload() {
    m_index.clear();
    m_names.nt_Free();
    m_recordCount = 0;
}

bool ItemDataBox::idb_LoadItemInfo(const std::string& path) {
    // The index points into the table's image, which the load overwrites.
    Unload();
    // Room for every u16 id at once, so that the index never moves while it grows; the pages
    // of ids no record has are never touched.
    m_index.reserve(std::size_t{UINT16_MAX} + 1);
    // Both indexes are made as the load walks the records, each record read from memory once.
    const bool loaded =
        m_itemInfo.file.LoadChecked(path, ItemInfoRecord::kFormatKey, ItemInfoRecord::kSize,
                                    [this](const std::uint8_t* record, std::size_t size) {
                                        if (size >= ItemInfoRecord::kSize) Index(record);
                                    });
    if (!loaded) {
        Unload();
        return false;
    }
    m_recordCount = static_cast<std::int32_t>(m_itemInfo.file.RecordCount());
    return true;
}

void ItemDataBox::Index(const std::uint8_t* record) {
    const std::uint16_t id = ReadU16le(record + ItemInfoRecord::kId);
    if (id >= m_index.size()) m_index.resize(std::size_t{id} + 1);
    m_index[id].data = record;
    m_names.nt_Insert(BoundedText(record + ItemInfoRecord::kName, ItemInfoRecord::kNameSize), id);
}

bool ItemDataBox::idb_LoadIfExists(const std::string& path) {
    return GamePath::IsFile(path) && idb_LoadItemInfo(path);
}

const ItemDataBox::ItemDataBoxIndex* ItemDataBox::operator[](std::uint16_t id) const {
    if (id >= m_index.size() || !m_index[id].data) return nullptr;
    const std::uint16_t recordId = ReadU16le(m_index[id].data + ItemInfoRecord::kId);
    if (recordId != id) {
        g_AssertClass.ac_AssertFail("ItemDataBox::operator [] :Invalid Item index",
                                    recordId + id * 10000);
        return nullptr;
    }
    return &m_index[id];
}

std::uint16_t ItemDataBox::idb_ItemIDByName(std::string_view name) const {
    std::optional<std::string> game = CodePage::ToGame(name);
    std::int32_t id = game ? m_names.nt_Find(*game) : -1;
    return id < 0 ? 0xFFFF : static_cast<std::uint16_t>(id);
}
