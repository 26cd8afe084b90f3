// The guild editor tool form: the operator picks a world and one of its guilds; the form reads
// the guild, its members and its storage from the world's character database and hands them to
// the pages of its sheet. Other forms show a guild here with SelectGuild.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "items/guild/guildeditorhost.h"
#include "shell/kit/guildselector.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/worldlink.h"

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

    CGameDB* CharDB(kit::World world) override { return m_charDB.For(world); }
    CGameDB* LiveCharDB(kit::World world) override { return m_charDB.Live(world); }
    kit::World ChosenWorld() const override { return m_world; }
    const kit::Loaded<GuildRecord>& Guild() const override { return m_guild; }
    const std::vector<GuildMemberRecord>& Members() const override { return m_members; }
    void LoadGuild() override;
    void LoadGuildList() override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

    CFormGuildEditorSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    // Makes the world the chosen one, reads its guild list and leaves every page empty.
    void ChooseWorld(kit::World world);
    void EmptyGuildList();
    bool LoadGuildMembers(CGameDB& db);
    void LoadGuildItems(CGameDB& db);
    // Reads the guild of that number from the chosen world and shows it.
    void LoadGuild(std::uint32_t guildNo);
    // The pages show no guild; the form holds none.
    void ForgetGuild();
    void ShowGuildOnPages();

    std::unique_ptr<CFormGuildEditorSheet> m_sheet;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    kit::World m_world;
    std::vector<GuildListRow> m_rows;
    kit::Loaded<GuildRecord> m_guild;
    std::vector<GuildMemberRecord> m_members;
    GuildItemList m_storage;
};
