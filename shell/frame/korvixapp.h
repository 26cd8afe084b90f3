// The console's application object: owns the shared services every form uses and runs the
// start-up that builds and shows the frame.
#pragma once

#include <memory>

#include "foundation/db/operatordatabase.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/application.h"
#include "shell/frame/mainframe.h"
#include "shell/kit/sortlist.h"

class CKorvixApp : public ui::Application {
public:
    bool InitInstance() override;
    void ExitInstance() override;
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    // Takes the frame down (the program's exit does, and tests between cases).
    void DestroyFrame();

    // The shared services, for the life of the program.
    CServerInfo m_ServerInfo;
    CTextTables m_TextTables;
    CSortList m_SortList;
    // The operator database and the action-log writer that borrows it: they outlive the forms,
    // so that closing the frame can still record a logoff.
    OperatorDatabase m_OperatorDB{m_ServerInfo};
    OpLogWriter m_OpLog{m_OperatorDB, m_TextTables.Msg};

private:
    std::unique_ptr<CMainFrame> m_frame;
};

extern CKorvixApp theApp;

// Records one operator action with the application's writer.
void WriteOpLog(const OpLogRecord& record, OpLogKind kind);
