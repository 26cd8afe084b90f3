// The "Game Data Log" page of the log viewer: what the characters of the chosen world did,
// where, to which target, with which item and values.
#pragma once

#include "foundation/db/gamedb.h"
#include "logs/logviewer/logquerypage.h"

class CFormLogViewerChar : public CLogQueryPage {
public:
    CFormLogViewerChar(ConsoleContext& console, LogViewerHost& host);

    // Connects the page's database to the chosen world unless it is connected to it already.
    bool AttachGameLogDB();
    void OnCbnKillfocusValue();

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override { return AttachGameLogDB(); }
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    std::string PickField(int index, const std::string& text) override;

private:
    int m_connectedWorld = -1;
    CGameLogDB m_db;
};
