// The quests (QuestData.tvd, a file of its own layout) with their titles from the quest
// dialog table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/data/tvdfile.h"

namespace QuestFileLayout {
constexpr std::size_t kFixedSize = 592;
constexpr std::size_t kTotalLength = 0;  // u32: 592 plus the three block sizes
constexpr std::size_t kId = 4;
constexpr std::size_t kTitleKey = 6;      // a QuestDialog key
constexpr std::size_t kBlockSize1 = 568;  // blocks follow in the order 568, 572, 570
constexpr std::size_t kBlockSize2 = 570;
constexpr std::size_t kBlockSize3 = 572;
constexpr std::uint16_t kVersion = 2;
}  // namespace QuestFileLayout

class QuestDataBox {
public:
    enum Status { kLoaded = 0, kNotOpened = 1, kNoHeader = 2, kBadVersion = 3, kNoBody = 4 };

    struct Quest {
        const std::uint8_t* fixed = nullptr;  // the 592-byte fixed part
        // The blocks in the order of their sizes at 568, 570 and 572.
        std::array<const std::uint8_t*, 3> blocks{};
        std::array<std::uint16_t, 3> blockSizes{};
    };

    explicit QuestDataBox(const TvdFile& questDialog) : m_questDialog(questDialog) {}

    // Reads the whole file; any failure (also a record count or block size that runs past
    // the file's end) leaves the box empty with its status set.
    bool Load(const std::string& path);
    // Writes the quests back in the file's layout, as loaded; a box that holds nothing writes
    // four zero bytes. The file is written beside the old one and replaces it only when the
    // whole write succeeded. False when it cannot be written, with the reason in the debug log.
    bool Save(const std::string& path) const;
    Status GetStatus() const { return m_status; }
    std::uint16_t Version() const { return m_version; }
    std::uint16_t Count() const { return m_status == kLoaded ? m_count : 0; }
    const std::vector<Quest>& Quests() const { return m_quests; }

    // The quest at position index in the file; nullptr at or past the count.
    const Quest* GetRecordAt(std::uint32_t index) const;
    const Quest* GetQuest(std::uint16_t questId) const;
    // The quest dialog text of the quest's title key (UTF-8); empty when something is missing.
    std::string GetQuestTitle(std::uint16_t questId) const;
    // The quest dialog text with the key (UTF-8); empty when none.
    std::string GetDialogText(std::uint16_t key) const;

private:
    bool Fail(Status status);
    bool Walk(const std::string& path);

    const TvdFile& m_questDialog;
    Status m_status = kNotOpened;
    std::uint16_t m_version = 0;
    std::uint16_t m_count = 0;
    std::vector<std::uint8_t> m_body;
    std::vector<Quest> m_quests;
    std::unordered_map<std::uint16_t, std::size_t> m_byId;
};
