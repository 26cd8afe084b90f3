// The "Account Log" page of the log viewer: logins, logouts and refused logins of the accounts
// of the chosen world's account-log database.
#pragma once

#include "foundation/db/dbobject.h"
#include "logs/logviewer/logquerypage.h"

class CFormLogViewerAccount : public CLogQueryPage {
public:
    CFormLogViewerAccount(ConsoleContext& console, LogViewerHost& host);

    // Connects the page's database to the chosen world unless it is connected to it already.
    bool AttachAccountLogDB();
    void OnCbnKillfocusValue();

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override { return AttachAccountLogDB(); }
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    std::string PickField(int index, const std::string& text) override;

private:
    int m_connectedWorld = -1;
    CAccountLogDB m_db;
};
