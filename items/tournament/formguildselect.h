// The "Select Guild" dialog: one guild of a world's guild list, or none, for a tournament
// place.
#pragma once

#include <cstdint>
#include <vector>

#include "items/tournament/guildtournamentbracket.h"
#include "platform/ui/dialog.h"

class CFormGuildSelect : public ui::Dialog {
public:
    static constexpr int IDC_GUILDS = 1534;
    // Built and enabled, and inert.
    static constexpr int IDC_RE = 1459;
    static constexpr std::int64_t kNothingChosen = -1;

    CFormGuildSelect() : ui::Dialog("Select Guild") {}

    // The guilds to list; set before the dialog runs.
    void SetGuildMap(const GuildNameMap& guilds) { m_guilds = &guilds; }
    // The chosen guild's number, 0 for "no guild"; kNothingChosen when cancelled or when no
    // row was selected.
    std::int64_t GetSelectedGuild() const;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    const GuildNameMap* m_guilds = nullptr;
    // The guild number of each row, in row order.
    std::vector<std::uint32_t> m_rows;
    int m_chosen = -1;
};
