// The item editor's log page: the game-log entries of the world that name the form's item key,
// optionally within a date range, described as the character editor's log page describes them.
// It only reads.
#pragma once

#include <optional>
#include <string>

#include "foundation/db/gamedb.h"
#include "foundation/itemkey.h"
#include "items/item/itemeditorhost.h"
#include "shell/kit/daterangepage.h"
#include "shell/kit/worldlink.h"

class CFormItemEditorLog : public kit::DateRangePage {
public:
    static constexpr int IDC_START = 1167, IDC_END = 1168, IDC_DAY = 1169, IDC_WEEK = 1170,
                         IDC_MONTH = 1171, IDC_ALL_DATES = 1175, IDC_FILTER = 1172,
                         IDC_OR_FILTER = 1083, IDC_SEARCH = 1173, IDC_RESULTS = 1174,
                         IDC_ROW_TEXT = 1049;

    // The dates the operator chose and whether they apply.
    struct Search : DateRange {};

    CFormItemEditorLog(ConsoleContext& console, ItemEditorHost& host);

    // The WHERE condition of a search for the key: the item log types that name it in either
    // key field; nothing when a used date is not a valid date. The end day counts whole.
    static std::optional<std::string> SearchCondition(ItemKey key, const Search& search);

    void OnBnClickedSearch();
    // Shows no log entry.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    ItemEditorHost& m_host;
    kit::WorldLink<CGameLogDB> m_db{Console(), &WorldConnector::ConnectGameLogDB};
    Search m_search;
};
