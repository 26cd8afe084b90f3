// The "Account View" page of the log viewer: the accounts of the chosen world's account database
// that one of six kinds of key finds, the chosen row's texts, and the list's CSV export. It only
// reads.
#pragma once

#include <string>

#include "foundation/db/accountdb.h"
#include "logs/logviewer/logviewerhost.h"
#include "logs/logviewer/rowchoice.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/worldlink.h"

// What the operator sets on the page: the kind of key, the comparison shown beside it, and the
// key's text.
struct AccountViewFilter {
    int kind = 0;
    int comparison = 0;
    std::string text;
};

class CFormViewerAccount : public kit::OperatorPage {
public:
    static constexpr int IDC_KIND = 1266, IDC_COMPARISON = 1270, IDC_TEXT = 1271, IDC_QUERY = 1267,
                         IDC_LIST = 1240, IDC_ROW_TEXT = 1268, IDC_SAVE = 1269;
    // The kind whose text is an account ID.
    static constexpr int kIdKind = 0;

    CFormViewerAccount(ConsoleContext& console, LogViewerHost& host);

    void OnBnClickedQuery();
    void OnNMClickList(const ui::Notify& notify);
    void OnLvnKeydownList(const ui::Notify& notify);
    void OnBnClickedSave();
    // Empties the accounts found and the chosen row's texts.
    void ForgetOperatorWork() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // Puts the row's account number, ID, name, resident number and e-mail into the row box.
    void ShowRowText(int row);

    LogViewerHost& m_host;
    AccountViewFilter m_filter;
    kit::WorldLink<CAccountDB> m_db;
    RowChoice m_choice;
};
