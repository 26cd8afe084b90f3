// The "Account Log" page of the log viewer: logins, logouts and refused logins of the accounts
// of the chosen world's account-log database.
#pragma once

#include "foundation/db/dbobject.h"
#include "logs/logviewer/logquerypage.h"
#include "shell/kit/worldlink.h"

class CFormLogViewerAccount : public CLogQueryPage {
public:
    CFormLogViewerAccount(ConsoleContext& console, LogViewerHost& host);

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override;
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    std::string PickField(int index, const std::string& text) override;

private:
    kit::WorldLink<CAccountLogDB> m_db;
    // The database of the search under way, connected to the chosen world.
    CAccountLogDB* m_attached = nullptr;
};
