// The guild editor tool form: the operator picks a world and one of its guilds; the form reads
// the guild, its members and its storage from the world's character database and hands them to
// the pages of its sheet. Other forms show a guild here with SelectGuild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "items/guildeditorhost.h"
#include "shell/kit/guildselector.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormGuildEditorSheet;

class CFormGuildEditor : public CToolForm, public GuildEditorHost, public GuildSelector {
public:
    static constexpr int IDC_SERVER = 1379, IDC_GUILD_LIST = 1380, IDC_GUILD_COUNT = 1381,
                         IDC_SHEET = 1079;

    explicit CFormGuildEditor(ConsoleContext& context);
    ~CFormGuildEditor() override;

    void ApplyOperatorLevel(std::uint8_t level) override;
    void ForgetOperatorWork() override;
    bool SelectGuild(int worldIndex, std::uint32_t guildNo) override;

    void OnCbnSelchangeServer();
    void OnCbnSelchangeGuild();

    bool ConnectGameDB() override;
    CGameDB& CharDB() override { return m_db; }
    int WorldIndex() const override { return m_worldIndex; }
    const GuildRecord& Guild() const override { return m_guild; }
    const std::vector<GuildMemberRecord>& Members() const override { return m_members; }
    void LoadGuild() override;
    void LoadGuildList() override;
    OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const override;

    CFormGuildEditorSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    // Takes the "Server" combo's world, reads its guild list and leaves every page empty.
    void ChooseWorld();
    void EmptyGuildList();
    bool LoadGuildMembers();
    void LoadGuildItems();
    // The pages show no guild; the form holds none.
    void ForgetGuild();
    void ShowGuildOnPages();

    std::unique_ptr<CFormGuildEditorSheet> m_sheet;
    CGameDB m_db;
    int m_connectedWorld = -1;
    int m_worldIndex = -1;
    std::string m_opWorldName;
    std::vector<GuildListRow> m_rows;
    GuildRecord m_guild;
    std::vector<GuildMemberRecord> m_members;
    GuildItemList m_storage;
};
