/*
 * Builds an id index and a name index over the monster table MobInfo.tvd and answers look-ups by
 * id and by name. Each load first drops both indexes, since they point into the image that the
 * load replaces.
 */
#include "foundation/data/mobdatabox.h"

#include "foundation/assertclass.h"
#include "foundation/bytecursor.h"
#include "foundation/codepage.h"

MobDataBox::MobDataBox(int mode) {
    if (mode == -1) return;
    g_AssertClass.ac_AssertFail("MobDataBox::ReadData called", 0);
    FatalExit("MobDataBox::ReadData");
}

bool MobDataBox::mdb_LoadMobInfo(const std::string& path) {
    // The index points into the table's image, which the load overwrites.
    m_index.clear();
    m_names.nt_Free();
    m_recordCount = 0;
    m_highestId = 0;
    TvdFile& table = m_mobInfo.file;
    if (!table.LoadChecked(path, MobInfoRecord::kFormatKey, MobInfoRecord::kSize)) return false;
    const std::uint32_t count = table.RecordCount();
    // A first pass finds the highest id, so the index is sized once. For example, ids 3 and 7 give
    // eight entries, and those for ids 0 to 2 and 4 to 6 keep nullptr data.
    std::uint16_t highest = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        highest = std::max(highest, ReadU16le(table.GetRecord(i) + MobInfoRecord::kId));
    m_index.assign(std::size_t{highest} + 1, MobDataBoxIndex{});
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = table.GetRecord(i);
        const std::uint16_t id = ReadU16le(record + MobInfoRecord::kId);
        // A later record with the same id takes the entry, and a later record with the same name
        // takes the name.
        m_index[id].data = record;
        m_names.nt_Insert(BoundedText(record + MobInfoRecord::kName, MobInfoRecord::kNameSize), id);
    }
    m_recordCount = static_cast<std::int32_t>(count);
    m_highestId = highest;
    return true;
}

const MobDataBox::MobDataBoxIndex* MobDataBox::operator[](std::uint16_t id) const {
    if (id >= m_index.size() || !m_index[id].data) return nullptr;
    const std::uint16_t recordId = ReadU16le(m_index[id].data + MobInfoRecord::kId);
    // An entry whose record reads another id is reported with both ids and treated as missing.
    if (recordId != id) {
        g_AssertClass.ac_AssertFail("MobDataBox::operator [] :Invalid mob index", id, recordId);
        return nullptr;
    }
    return &m_index[id];
}

std::uint16_t MobDataBox::mdb_MobIDByName(std::string_view name) const {
    // A name with no game code page form finds nothing.
    std::optional<std::string> game = CodePage::ToGame(name);
    std::int32_t id = game ? m_names.nt_Find(*game) : -1;
    return id < 0 ? 0xFFFF : static_cast<std::uint16_t>(id);
}
