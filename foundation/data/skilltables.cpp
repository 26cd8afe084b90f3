/*
 * Builds, for each skill table, an index from the u16 id at the start of each record to that
 * record, and follows the link-name field between records to list a skill's higher and lower
 * levels. Load first scans for the highest id so the index can be a flat vector of highestId + 1
 * slots. The passive view table is rejected unless its record count and highest id match the
 * passive table's.
 */
#include "foundation/data/skilltables.h"

#include <algorithm>

#include "foundation/bytecursor.h"
#include "foundation/errorbox.h"

bool SkillTable::Load(const std::string& path) {
    // Unloading first means a failed load leaves no earlier index behind.
    Unload();
    if (!m_file.LoadChecked(path, m_layout.formatKey, m_layout.recordSize)) return false;
    for (std::uint32_t i = 0; i < m_file.RecordCount(); ++i)
        m_highestId = std::max(m_highestId, ReadU16le(m_file.GetRecord(i)));
    // Ids 3, 7 and 5 give m_highestId 7 and eight slots, 0 to 7, the unused ones nullptr; an empty
    // table still gets one nullptr slot.
    m_byId.assign(std::size_t{m_highestId} + 1, nullptr);
    for (std::uint32_t i = 0; i < m_file.RecordCount(); ++i)
        m_byId[ReadU16le(m_file.GetRecord(i))] = m_file.GetRecord(i);
    return true;
}

void SkillTable::Unload() {
    m_file.Clear();
    m_byId.clear();
    m_highestId = 0;
}

const std::uint8_t* SkillTable::Get(std::uint16_t id) const {
    // Ids above the highest give nullptr; so does any id once Unload has emptied the index.
    return id < m_byId.size() ? m_byId[id] : nullptr;
}

std::string_view SkillTable::Name(const std::uint8_t* record) const {
    return BoundedText(record + kName, kNameSize);
}

std::string_view SkillTable::DisplayName(const std::uint8_t* record) const {
    // The display name may run to the record's end, 606 bytes for the active table's 640-byte
    // records.
    return BoundedText(record + m_layout.displayName, m_layout.recordSize - m_layout.displayName);
}

std::string_view SkillTable::LinkName(const std::uint8_t* record) const {
    // At most 32 bytes, fewer when the record ends sooner.
    return BoundedText(record + m_layout.linkName,
                       std::min(kNameSize, m_layout.recordSize - m_layout.linkName));
}

bool SkillTable::HigherLevels(std::uint16_t id, std::vector<const std::uint8_t*>& list) const {
    const std::uint8_t* current = Get(id);
    if (!current) return false;
    // One pass in file order: a record whose link name equals the current skill's name is taken
    // and becomes the current skill, so a level is found only when it lies later in the file than
    // the one it follows.
    for (std::uint32_t i = 0; i < m_file.RecordCount(); ++i) {
        const std::uint8_t* record = m_file.GetRecord(i);
        if (LinkName(record) == Name(current)) {
            list.push_back(record);
            current = record;
        }
    }
    return true;
}

bool SkillTable::LowerLevels(std::uint16_t id, std::vector<const std::uint8_t*>& list) const {
    const std::uint8_t* current = Get(id);
    if (!current) return false;
    std::vector<const std::uint8_t*> met = {current};
    while (true) {
        const std::uint8_t* found = nullptr;
        // The first record in file order whose name is the current skill's link name.
        for (std::uint32_t i = 0; i < m_file.RecordCount() && !found; ++i)
            if (Name(m_file.GetRecord(i)) == LinkName(current)) found = m_file.GetRecord(i);
        // The starting skill counts as met, so a chain that links back to it ends here; true is
        // returned even when nothing was appended.
        if (!found || std::find(met.begin(), met.end(), found) != met.end()) return true;
        list.push_back(found);
        met.push_back(found);
        current = found;
    }
}

bool SkillTables::LoadPassiveSkillView(const std::string& path, MsgList& messages) {
    if (!passiveView.Load(path)) return false;
    // The check runs only when the passive table is already loaded; loading it afterwards checks
    // nothing.
    if (passive.IsLoaded() && (passiveView.RecordCount() != passive.RecordCount() ||
                               passiveView.HighestId() != passive.HighestId())) {
        ShowErrorBox("Miss Match PassiveSkill.tvd & PassiveShkilView.tvd", "Error", messages);
        // The mismatched view table is dropped rather than left loaded.
        passiveView.Unload();
        return false;
    }
    return true;
}
