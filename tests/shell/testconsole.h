// A console context made of a test's own parts, and a small window that holds one page, so that
// a form or page can be built and driven without the whole console.
#pragma once

#include <memory>
#include <vector>

#include "foundation/data/gamedatatables.h"
#include "foundation/db/operatordatabase.h"
#include "foundation/loggedoperator.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/form.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

// Notes what a form asked of the console's window.
class RecordingShell : public ConsoleShell {
public:
    void OpenTool(int key) override { openedTools.push_back(key); }
    void OpenAccount(int key, int world, std::uint32_t userNo) override {
        openedAccounts.push_back({key, world, userNo});
    }
    void ShowOperator(std::string_view id) override { operatorTitle = id; }
    void ApplyOperatorLevel(std::uint8_t level) override { appliedLevels.push_back(level); }
    void ForgetOperatorWork() override { ++forgotten; }

    std::vector<int> openedTools;
    struct OpenedAccount {
        int key;
        int world;
        std::uint32_t userNo;
    };
    std::vector<OpenedAccount> openedAccounts;
    std::string operatorTitle;
    std::vector<std::uint8_t> appliedLevels;
    int forgotten = 0;
};

struct TestConsole {
    LoggedOperator loggedOn;
    CServerInfo serverInfo;
    CTextTables texts;
    MsgLineStore messages;
    OperatorDatabase operatorDB{serverInfo, messages};
    OpLogWriter actions{operatorDB, texts.Msg, messages, loggedOn};
    WorldConnector worlds{serverInfo, messages};
    MenuAuthorityTable authority;
    CSortList sortList;
    RecordingShell shell;
    ConsoleContext context{loggedOn, serverInfo, texts,    messages, operatorDB,
                           actions,  worlds,     authority, sortList, shell};

    // The sandbox's server info, text tables and game data, as the console loads them at start;
    // false when the server info or a text table does not load.
    bool LoadSandbox() {
        if (!serverInfo.Load("Data\\ServerInfo\\Torvane") || !texts.Load()) return false;
        LoadGameData(messages);
        return true;
    }
};

// A window with one property page in a sheet: the page's window is built at once.
class PageHarness : public ui::Form {
public:
    static constexpr int IDC_SHEET = 1;

    explicit PageHarness(ui::Page& page) : m_sheet("Test") {
        m_sheet.AddPage(page);
        Create(nullptr, 0);
        m_sheet.Create(*this, IDC_SHEET);
    }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return kControls; }

private:
    static constexpr ui::ControlSpec kControls[] = {{IDC_SHEET, ui::Kind::Frame}};
    ui::PropertySheet m_sheet;
};
