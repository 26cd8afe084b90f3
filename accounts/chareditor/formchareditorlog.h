// The character editor's game-log page: searches the game log of the editor's world for the
// loaded character's rows, within a date range and one or two groups of log types, shows them
// with readable descriptions and saves them to "char_log.csv". It only reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/gamedb.h"
#include "shell/kit/daterangepage.h"
#include "shell/kit/worldlink.h"

class CFormCharEditorLog : public kit::DateRangePage {
public:
    static constexpr int IDC_START = 1167, IDC_END = 1168, IDC_DAY = 1169, IDC_WEEK = 1170,
                         IDC_MONTH = 1171, IDC_ALL_DATES = 1175, IDC_FILTER = 1172,
                         IDC_OR_FILTER = 1083, IDC_SEARCH = 1173, IDC_SAVE = 1262,
                         IDC_RESULTS = 1174, IDC_ROW_TEXT = 1049;
    static constexpr const char* kSaveFile = "char_log.csv";

    // What the operator chose: the dates, whether they apply, and the two type groups.
    struct Search : DateRange {
        int filter1 = 0, filter2 = 0;
    };

    CFormCharEditorLog(ConsoleContext& console, CharEditorHost& host);

    // The condition on log types of a filter item; empty for an item without one.
    static std::string BuildTypeFilter(int index);
    // The WHERE condition of a search for the character; nothing when a used date is not a
    // valid date. The end day counts whole, and the two type groups are joined by OR.
    static std::optional<std::string> SearchCondition(std::uint32_t charNo, const Search& search);

    // Empties the result list; the editor calls it on every load.
    void ClearResults();
    void OnSearch();
    void OnSave();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    CharEditorHost& m_host;
    // The game log of the world chosen in the editor.
    kit::WorldLink<CGameLogDB> m_gameLogDB{Console(), &WorldConnector::ConnectGameLogDB};
    Search m_search;
};
