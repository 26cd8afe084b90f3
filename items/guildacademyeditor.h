// The guild academy editor tool form: the academies of the chosen world, one academy's details,
// members, graduates and rewards on the pages of its sheet, and the ranking of them all.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/guildacademyrows.h"
#include "items/academy/guildacademyeditorbase.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/world.h"
#include "shell/kit/worldlink.h"

class CGuildAcademyEditorSheet;

class GuildAcademyEditor : public CToolForm, public GuildAcademyEditorBase::Host {
public:
    static constexpr int IDC_SERVER = 1379, IDC_ACADEMIES = 1380, IDC_COUNT = 1381,
                         IDC_SHEET = 1079;
    // The reward rows of an academy that are read; the rest are not.
    static constexpr std::size_t kRewardRows = 51;

    explicit GuildAcademyEditor(ConsoleContext& context);
    ~GuildAcademyEditor() override;

    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the academy list and every page; the world stays chosen.
    void ForgetOperatorWork() override;
    void OnCbnSelchangeServer();
    void OnCbnSelchangeAcademyList();

    CGameDB* CharDB(kit::World world) override { return m_charDB.For(world); }
    kit::World ChosenWorld() const override { return m_world; }

    CGuildAcademyEditorSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    // Makes the world the chosen one and shows its academies, nothing of the world before.
    void ChooseWorld(kit::World world);
    void LoadAcademyList();
    bool LoadAcademy(std::int32_t guildNo);
    // Empties the academy list, its count and every page.
    void ClearAcademies();
    void ClearAcademy();
    void FillAcademyCombo();
    std::string GuildName(std::int32_t guildNo) const;

    std::unique_ptr<CGuildAcademyEditorSheet> m_sheet;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    kit::World m_world;
    std::map<std::int32_t, std::string> m_guildNames;
    std::vector<GuildAcademyRecord> m_academies;
};
