// The console's application object: owns the shared services every form uses and runs the
// start-up that builds and shows the frame.
#pragma once

#include <memory>
#include <span>

#include "foundation/db/operatordatabase.h"
#include "foundation/loggedoperator.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/application.h"
#include "shell/frame/mainframe.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/tooltable.h"
#include "shell/kit/worldconnector.h"

// The message list as the frame shows it, or the headless store before the frame exists.
class ConsoleMessages : public MsgList {
public:
    int AddMessage(std::string_view text, int warn) override;
};

// The console's window as the forms see it: the tree, the frame's title and the writing forms.
class FrameShell : public ConsoleShell {
public:
    explicit FrameShell(const std::span<const ToolEntry>& tools) : m_tools(tools) {}
    void OpenTool(int key) override;
    void OpenAccount(int key, int world, std::uint32_t userNo) override;
    void ShowOperator(std::string_view id) override;
    void ApplyOperatorLevel(std::uint8_t level) override;
    void ForgetOperatorWork() override;

private:
    const std::span<const ToolEntry>& m_tools;
};

class CKorvixApp : public ui::Application {
    std::span<const ToolEntry> m_tools;

public:
    // The tool forms the frame builds; the program sets them before it runs.
    void SetTools(std::span<const ToolEntry> tools) { m_tools = tools; }

    bool InitInstance() override;
    void ExitInstance() override;
    void OnAppAbout();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    // Takes the frame down (the program's exit does, and tests between cases).
    void DestroyFrame();

    // The shared services, for the life of the program.
    LoggedOperator m_Operator;
    CServerInfo m_ServerInfo;
    CTextTables m_TextTables;
    CSortList m_SortList;
    ConsoleMessages m_Messages;
    // The operator database and the action-log writer that borrows it: they outlive the forms,
    // so that closing the frame can still record a logoff.
    OperatorDatabase m_OperatorDB{m_ServerInfo, m_Messages};
    OpLogWriter m_OpLog{m_OperatorDB, m_TextTables.Msg, m_Messages, m_Operator};
    WorldConnector m_Worlds{m_ServerInfo, m_Messages};
    FrameShell m_Shell{m_tools};
    // What every tool form is given.
    ConsoleContext m_Context{m_Operator, m_ServerInfo, m_TextTables,     m_Messages, m_OperatorDB,
                             m_OpLog,    m_Worlds,     g_MenuAuthority, m_SortList, m_Shell};

private:
    std::unique_ptr<CMainFrame> m_frame;
};

extern CKorvixApp theApp;
