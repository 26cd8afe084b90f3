// The account editor's log page: searches the account log of the chosen world for the loaded
// account's entries (the form's user number while none is loaded) within whole days, shows them
// with descriptions from the account-log text table, and saves them to a CSV file. It only
// reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/dbobject.h"
#include "shell/kit/daterangepage.h"
#include "shell/kit/worldlink.h"

class CTextTable;

class CFormAccountEditorLog : public kit::DateRangePage {
public:
    static constexpr int IDC_START = 1167, IDC_END = 1168, IDC_DAY = 1169, IDC_WEEK = 1170,
                         IDC_MONTH = 1171, IDC_ALL_DATES = 1175, IDC_FILTER = 1172,
                         IDC_OR_FILTER = 1083, IDC_SEARCH = 1173, IDC_SAVE = 1262, IDC_LIST = 1174,
                         IDC_DETAIL = 1049;

    // What the operator chose: the dates and whether they apply.
    struct Search : DateRange {
        int filter1 = 0, filter2 = 0;
    };

    CFormAccountEditorLog(ConsoleContext& console, AccountEditorHost& host);

    // The WHERE condition of a search for the account; nothing when a used date is not a valid
    // date. The end day counts whole, up to the next day's start.
    static std::optional<std::string> SearchCondition(std::uint32_t userNo, const Search& search);
    // The description of an entry from the account-log text table.
    static std::string DescribeLogRow(const CTextTable& accountLog, const AccountLogRow& row);

    void OnBnClickedSearch();
    void OnBnClickedSave();
    // Empties the list.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // The loaded account's number, or the form's while none is loaded.
    std::uint32_t SearchedUserNo() const;

    AccountEditorHost& m_host;
    kit::WorldLink<CAccountLogDB> m_logDB{Console(), &WorldConnector::ConnectAccountLogDB};
    Search m_search;
};
