// The active and passive skill tables and the passive skills' view table, each indexed by
// skill id, with the chains of skill levels their link names form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data/tvdfile.h"

class MsgList;

// One skill table and its index from id to record.
class SkillTable {
public:
    struct Layout {
        std::uint32_t formatKey;
        std::uint32_t recordSize;
        std::size_t displayName;  // offset of the display name
        std::size_t linkName;     // offset of the name of the skill this one follows
    };
    static constexpr std::size_t kName = 2;  // the name that link names refer to
    static constexpr std::size_t kNameSize = 32;

    explicit SkillTable(const Layout& layout) : m_layout(layout) {}

    // LoadChecked, then the id index; a failure leaves the table empty.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return m_file.IsLoaded(); }
    const std::uint8_t* Get(std::uint16_t id) const;
    std::uint16_t HighestId() const { return m_highestId; }
    std::uint32_t RecordCount() const { return m_file.RecordCount(); }
    const TvdFile& File() const { return m_file; }

    // Appends the skills that follow the skill, level by level; false when the id has no
    // record.
    bool HigherLevels(std::uint16_t id, std::vector<const std::uint8_t*>& list) const;
    // Appends the skills the skill follows, level by level, stopping at a skill already met
    // (the game's data could link in a circle); false when the id has no record.
    bool LowerLevels(std::uint16_t id, std::vector<const std::uint8_t*>& list) const;

    std::string_view Name(const std::uint8_t* record) const;
    std::string_view DisplayName(const std::uint8_t* record) const;
    std::string_view LinkName(const std::uint8_t* record) const;

private:
    Layout m_layout;
    TvdFile m_file;
    std::uint16_t m_highestId = 0;
    std::vector<const std::uint8_t*> m_byId;
};

class SkillTables {
public:
    static constexpr SkillTable::Layout kActiveSkill = {130848, 640, 34, 114};
    static constexpr SkillTable::Layout kPassiveSkill = {3899, 204, 34, 70};
    static constexpr SkillTable::Layout kPassiveSkillView = {13939, 346, 34, 34};

    bool LoadActiveSkill(const std::string& path) { return active.Load(path); }
    bool LoadPassiveSkill(const std::string& path) { return passive.Load(path); }
    // Loads the view table; when the passive skills are loaded it must have their record
    // count and highest id, else an error box says so (a line of messages until the window
    // layer shows the boxes) and the table stays empty.
    bool LoadPassiveSkillView(const std::string& path, MsgList& messages);

    const std::uint8_t* GetActiveSkill(std::uint16_t id) const { return active.Get(id); }
    const std::uint8_t* GetPassiveSkill(std::uint16_t id) const { return passive.Get(id); }
    bool GetActiveSkillHigherLevels(std::uint16_t id,
                                    std::vector<const std::uint8_t*>& list) const {
        return active.HigherLevels(id, list);
    }
    bool GetPassiveSkillHigherLevels(std::uint16_t id,
                                     std::vector<const std::uint8_t*>& list) const {
        return passive.HigherLevels(id, list);
    }
    bool GetActiveSkillLowerLevels(std::uint16_t id, std::vector<const std::uint8_t*>& list) const {
        return active.LowerLevels(id, list);
    }
    bool GetPassiveSkillLowerLevels(std::uint16_t id,
                                    std::vector<const std::uint8_t*>& list) const {
        return passive.LowerLevels(id, list);
    }

    SkillTable active{kActiveSkill};
    SkillTable passive{kPassiveSkill};
    SkillTable passiveView{kPassiveSkillView};
};

extern SkillTables g_SkillTables;
