// The guild editor's log page: the game log's guild rows of the guild on view, optionally
// within a range of days, with their readable descriptions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/db/gamedb.h"
#include "items/guild/guildeditorhost.h"
#include "shell/kit/daterangepage.h"
#include "shell/kit/worldlink.h"

class CFormGuildEditorLog : public kit::DateRangePage {
public:
    static constexpr int IDC_START = 1565, IDC_END = 1566, IDC_ALL_DATES = 1473, IDC_DAY = 1568,
                         IDC_WEEK = 1569, IDC_MONTH = 1570, IDC_SEARCH = 1572, IDC_RESULTS = 1283;
    // Built and enabled, and inert: the filters, the file name and Save.
    static constexpr int IDC_FILTER = 1461, IDC_OR_FILTER = 1567, IDC_FILE = 1573, IDC_SAVE = 1269;
    static constexpr int kFirstType = 140, kLastType = 174;

    struct Search : DateRange {};

    CFormGuildEditorLog(ConsoleContext& console, GuildEditorHost& host);

    // Today in both dates, every date, no rows, no connection: as for a world just chosen.
    void Reset();
    void ForgetOperatorWork() override { Reset(); }
    void OnSearch();

    // The condition of a search for the guild's rows; nothing when a date is no day.
    static std::optional<std::string> SearchCondition(std::uint32_t guildNo, const Search& search);
    // Whether the guild log shows rows of the type.
    static bool Shown(int type);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    GuildEditorHost& m_host;
    Search m_search;
    kit::WorldLink<CGameLogDB> m_db{Console(), &WorldConnector::ConnectGameLogDB};
};
