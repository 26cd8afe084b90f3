// What a tool form may take of the console: its shared services, handed to the form by its
// factory, so that a form never reaches for the application's globals and a test can hand it
// services of its own.
#pragma once

#include <cstdint>
#include <string_view>

class CServerInfo;
class CSortList;
class CTextTables;
struct LoggedOperator;
class MenuAuthorityTable;
class MsgList;
class OpLogWriter;
class OperatorDatabase;
class WorldConnector;

// What a form may ask of the console's window as a whole.
class ConsoleShell {
public:
    virtual ~ConsoleShell() = default;
    // Opens another tool form as choosing its tree entry would, so that the tree's authority
    // rules apply to the jump.
    virtual void OpenTool(int key) = 0;
    // Opens the tool form of the key on one account of a world: the form loads the account
    // with the world at that position in its world list, then shows as OpenTool shows it.
    virtual void OpenAccount(int key, int world, std::uint32_t userNo) = 0;
    // Titles the main window with the logged-on operator's ID; empty for nobody.
    virtual void ShowOperator(std::string_view id) = 0;
    // Makes every writing form's write controls follow the level, in the tool table's order.
    virtual void ApplyOperatorLevel(std::uint8_t level) = 0;
    // Makes every tool form forget the work of the operator who logged off.
    virtual void ForgetOperatorWork() = 0;
};

struct ConsoleContext {
    // The operator logged on now; the logon form sets it, everything else reads it.
    LoggedOperator& loggedOn;
    CServerInfo& serverInfo;
    const CTextTables& texts;
    MsgList& messages;
    // The operator database and the action-log writer that records through it.
    OperatorDatabase& operatorDB;
    OpLogWriter& actions;
    // The world databases of the server-info script, and account look-ups on them.
    WorldConnector& worlds;
    MenuAuthorityTable& authority;
    CSortList& sortList;
    ConsoleShell& shell;
};
