// The "Game Data Log" page of the log viewer: what the characters of the chosen world did,
// where, to which target, with which item and values.
#pragma once

#include "foundation/db/gamedb.h"
#include "logs/logviewer/logquerypage.h"
#include "shell/kit/worldlink.h"

class CFormLogViewerChar : public CLogQueryPage {
public:
    CFormLogViewerChar(ConsoleContext& console, LogViewerHost& host);

    void OnCbnKillfocusValue();

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override;
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    std::string PickField(int index, const std::string& text) override;

private:
    kit::WorldLink<CGameLogDB> m_db;
    // The database of the search under way, connected to the chosen world.
    CGameLogDB* m_attached = nullptr;
};
