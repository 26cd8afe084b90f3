/*
 * Reads a quest file and writes it back in the same layout. The file is a four-byte header (u16
 * version, u16 count) followed by one record per quest: a fixed part and three blocks whose sizes
 * the fixed part gives. Load calls Walk to split the body and index the quests by id, and any
 * failure goes through Fail, which leaves no quests behind. The look-ups then find quests by
 * position or by id, and find titles by searching the quest dialog records.
 */
#include "foundation/data/questdatabox.h"

#include <cerrno>
#include <cstring>

#include "foundation/bytecursor.h"
#include "foundation/debuglog.h"
#include "foundation/fileaccess.h"
#include "foundation/gamepath.h"
#include "foundation/gametext.h"
#include "platform/fs/folders.h"
#include "platform/fs/replacingfile.h"

bool QuestDataBox::Fail(Status status) {
    m_status = status;
    m_body.clear();
    m_quests.clear();
    m_byId.clear();
    return false;
}

bool QuestDataBox::Load(const std::string& path) {
    // Clearing first means that a box whose load fails holds nothing from an earlier load.
    Fail(kNotOpened);
    FileAccess file;
    if (!file.OpenRead(path)) return Fail(kNotOpened);
    std::uint8_t header[4];
    if (!file.ReadAll(header, sizeof header)) return Fail(kNoHeader);
    m_version = ReadU16le(header);
    m_count = ReadU16le(header + 2);
    if (m_version != QuestFileLayout::kVersion) return Fail(kBadVersion);
    const std::int64_t size = file.Size();
    if (size < 4) return Fail(kNoBody);
    // The body is everything after the header, whatever the count says. Walk fails when it is too
    // short for the count, and bytes left after the last quest are ignored.
    m_body.resize(static_cast<std::size_t>(size - 4));
    if (!file.ReadAll(m_body.data(), m_body.size()) || !Walk(path)) return Fail(kNoBody);
    m_status = kLoaded;
    return true;
}

bool QuestDataBox::Walk(const std::string& path) {
    ByteCursor cursor(m_body.data(), m_body.size());
    for (std::uint16_t i = 0; i < m_count; ++i) {
        Quest quest;
        const std::size_t at = cursor.Position();
        if (!cursor.Bytes(QuestFileLayout::kFixedSize, quest.fixed)) {
            // The offset is given in file terms, hence the header's four bytes added.
            DebugMsg("'%s': quest %u of %u at offset %zu needs %zu bytes, found %zu", path.c_str(),
                     i, m_count, at + 4, QuestFileLayout::kFixedSize, cursor.Remaining());
            return false;
        }
        quest.blockSizes = {ReadU16le(quest.fixed + QuestFileLayout::kBlockSize1),
                            ReadU16le(quest.fixed + QuestFileLayout::kBlockSize2),
                            ReadU16le(quest.fixed + QuestFileLayout::kBlockSize3)};
        // In the file the blocks follow in the order of the sizes at 568, 572 and 570.
        for (int block : {0, 2, 1}) {
            if (!cursor.Bytes(quest.blockSizes[block], quest.blocks[block])) {
                DebugMsg("'%s': quest %u of %u claims a block of %u bytes, found %zu", path.c_str(),
                         i, m_count, quest.blockSizes[block], cursor.Remaining());
                return false;
            }
        }
        // Two quests with one id both stay in the list, and the id finds the later one.
        m_byId[ReadU16le(quest.fixed + QuestFileLayout::kId)] = m_quests.size();
        m_quests.push_back(quest);
    }
    return true;
}

bool QuestDataBox::Save(const std::string& path) const {
    const std::string target = GamePath::Resolve(path);
    platform::ReplacingFile out;
    bool written = platform::MakeSureDirectoryPathExists(target) && out.Open(target);
    std::uint8_t header[4] = {};
    // A box that has not loaded writes a zeroed header, and after a failed load it has no quests,
    // so the file is just those four bytes.
    if (m_status == kLoaded) {
        header[0] = static_cast<std::uint8_t>(m_version);
        header[1] = static_cast<std::uint8_t>(m_version >> 8);
        header[2] = static_cast<std::uint8_t>(m_count);
        header[3] = static_cast<std::uint8_t>(m_count >> 8);
    }
    // Each write runs only while every earlier step has succeeded, and only then is the
    // replacement committed; otherwise the error is logged with errno.
    written = written && out.Write(header, sizeof header);
    for (const Quest& quest : m_quests) {
        written = written && out.Write(quest.fixed, QuestFileLayout::kFixedSize);
        // The blocks go back in the order the loader met them.
        for (int block : {0, 2, 1})
            written = written && out.Write(quest.blocks[block], quest.blockSizes[block]);
    }
    if (written && out.Commit()) return true;
    DebugMsg("'%s': the quest data cannot be written: %s", path.c_str(), std::strerror(errno));
    return false;
}

const QuestDataBox::Quest* QuestDataBox::GetRecordAt(std::uint32_t index) const {
    // The index is the position in load order, not a quest id.
    return index < Count() ? &m_quests[index] : nullptr;
}

const QuestDataBox::Quest* QuestDataBox::GetQuest(std::uint16_t questId) const {
    auto found = m_byId.find(questId);
    return found == m_byId.end() ? nullptr : &m_quests[found->second];
}

std::string QuestDataBox::GetQuestTitle(std::uint16_t questId) const {
    const Quest* quest = GetQuest(questId);
    // The title is the dialog text whose key the fixed part holds; it is empty when the quest or
    // that dialog is missing.
    return quest ? GetDialogText(ReadU16le(quest->fixed + QuestFileLayout::kTitleKey)) : std::string();
}

std::string QuestDataBox::GetDialogText(std::uint16_t key) const {
    // This is a linear scan: the first record of at least two bytes whose leading u16 matches
    // wins, and its remaining bytes are the text.
    for (std::uint32_t i = 0; i < m_questDialog.RecordCount(); ++i) {
        const std::uint8_t* record = m_questDialog.GetRecord(i);
        const std::size_t size = m_questDialog.GetRecordSize(i);
        if (size >= 2 && ReadU16le(record) == key)
            return GameTextToUtf8(BoundedText(record + 2, size - 2));
    }
    return {};
}
