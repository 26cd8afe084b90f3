// The server status form in an offscreen console whose current folder holds a server-info
// script of stand-in servers: a world record first, then a world manager, a login server and
// another world manager on stand-in game servers, a zone server nobody listens for, and a server of
// type -1.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/serverinfoscript.h"
#include "tests/support/standinserver.h"

// User name that the constructor writes into the host ACCOUNT record, after the host address and
// before the password.
constexpr const char* kHostUser = "operator";
// Default password for that record. It holds a space, and it is written between double quotes like
// the other string fields.
constexpr const char* kHostPassword = "Pa55 w0rd";

// Only the two server-info scripts go through ServerInfoScript::Scrambled. The message text and
// the update list are written as plain text.
inline std::string ScrambledScript(const std::string& text) {
    return ServerInfoScript::Scrambled(text);
}

class ServerStatusFixture : public ShellFixture {
protected:
    // Rows of the server list.
    enum Row { kWorldManager1 = 0, kLogin = 1, kZone = 2, kWorldManager2 = 3, kSpare = 4 };

    // The host account record names accountHost with the password.
    explicit ServerStatusFixture(const std::string& accountHost = "127.0.0.1",
                                 const std::string& hostPassword = kHostPassword) {
        // Defines each record type that the status script uses. SERVER has seven fields, which
        // matches the seven values the server lambda below writes.
        const std::string formats =
            "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
            "#ENDDEFINE\n"
            "#DEFINE WORLD <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE PATCH <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE MACHINE <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ACCOUNT <STRING> <STRING> <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE DSN <STRING> <STRING> #ENDDEFINE\n"
            "#DEFINE ODBC <STRING> <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n";
        auto server = [](int type, const char* name, const char* service, int port) {
            return "SERVER " + std::to_string(type) + ", \"" + name + "\", \"" + service +
                   "\", \"127.0.0.1\", " + std::to_string(port) + ", 1, 0\n";
        };
        const std::string status =
            formats + "WORLD 1, 1, 1, \"Aurelia\", \"The first world\"\n" +
            server(4, "WorldManager1", "TorvaneWM1", worldManager.Port()) +
            server(0, "Login", "TorvaneLogin", login.Port()) +
            server(7, "Zone1-0", "TorvaneZone10", UnusedPort()) +
            server(4, "WorldManager2", "TorvaneWM2", worldManager.Port()) +
            server(-1, "Spare", "TorvaneSpare", UnusedPort()) + "ACCOUNT \"GameHost\", \"" +
            accountHost + "\", \"" + kHostUser + "\", \"" + hostPassword + "\"\n" +
            "ODBC \"Operator\", 0, 0, 5, \"" + ServerInfoScript::SandboxOperatorConnection() +
            "\", \"SET autocommit = 1\"\n";
        // The list names two scripts. Status is written below, but Missing is never written, so
        // choosing it in the script combo makes the read fail.
        dir.Write("Data/ServerInfo/ServerInfoList.kxf",
                  ScrambledScript("#DEFINE SCRIPT <STRING> #ENDDEFINE\n"
                                  "SCRIPT \"Data\\ServerInfo\\Status\"\n"
                                  "SCRIPT \"Data\\ServerInfo\\Missing\"\n"));
        dir.Write("Data/ServerInfo/Status.kxf", ScrambledScript(status));
        // Message 0 is filled with the loaded script's name, giving "Server info loaded -
        // Data\ServerInfo\Status" after start-up.
        dir.Write("Data/Text_Msg_Eng.txt", "0 = \"Server info loaded - %s\"\n");
        // One UPDATE entry, which becomes the only item of the upload list.
        dir.Write("Data/Updator/UpdatorList.txt",
                  "#DEFINE UPDATE <STRING> #ENDDEFINE\nUPDATE \"Data\\Updator\\Zone.txt\"\n");
    }

    // The files are written in the constructor because gtest builds the fixture before calling
    // SetUp. The base SetUp then builds the frame, which reads them from the current folder.
    void SetUp() override {
        ShellFixture::SetUp();
        form = ToolFormOf<CFormServerStatus>(ToolKey::kServerStatus);
        ASSERT_NE(form, nullptr);
        // One row for each of the five SERVER records. The WORLD record adds no row.
        ASSERT_EQ(List().GetItemCount(), 5);
    }

    ui::ReportList& List() const { return form->List(CFormServerStatus::IDC_SERVER_LIST); }
    std::string Cell(int row, int column) const { return List().GetItemText(row, column); }
    // Replaces the selection instead of adding to it, so only the given rows end up selected.
    void Select(std::initializer_list<int> rows) const {
        List().ClearSelection();
        for (int row : rows) List().SetItemSelected(row, true);
    }
    void Click(int id) const { form->Item(id).Click(); }

    // Takes the first column of every row in the frame's message view, in list order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List()))
            lines.push_back(row[0]);
        return lines;
    }
    bool HasMessage(const std::string& line) const {
        for (const std::string& text : Messages())
            if (text == line) return true;
        return false;
    }
    // Serves the UI thread until the condition holds (the workers hand their results to it).
    static bool Until(const std::function<bool()>& condition, int timeoutMs = 10000) {
        return ui::PumpingWait(condition, timeoutMs);
    }
    // Polls the cell while pumping the UI thread. It returns false once the default 10-second wait
    // runs out.
    bool UntilCell(int row, int column, const std::string& text) const {
        return Until([&] { return Cell(row, column) == text; });
    }
    bool UntilMessage(const std::string& line) const {
        return Until([&] { return HasMessage(line); });
    }

    StandInServer login{"loginserver"};
    StandInServer worldManager{"worldmanager"};
    TempDir dir;
    CurrentDir in{dir.Dir()};
    // Non-owning pointer that SetUp fills from the frame's server status tool.
    CFormServerStatus* form = nullptr;
};
