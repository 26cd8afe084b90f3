/*
 * Builds server-info script text: a fixed block of record formats, then the data-source records,
 * then an optional operator ODBC record. It also turns such text into the scrambled CRLF bytes of
 * a script file. Load hands the built text to CServerInfo::LoadScript under the name "test".
 */
#include "tests/support/serverinfoscript.h"

#include <gtest/gtest.h>

#include "foundation/data/descramble.h"
#include "tests/support/sandbox.h"

namespace ServerInfoScript {

std::string SandboxOperatorConnection() { return Sandbox::ConnectionString("kvx_operator"); }

std::string UnreachableConnection() {
    return "DRIVER={SQL Server};SERVER=127.0.0.1;PORT=1;UID=korvix;PWD=korvix;"
           "DATABASE=kvx_operator";
}

std::string Text(const std::string& operatorConnection,
                 const std::vector<std::pair<std::string, std::string>>& dataSources) {
    std::string script =
        "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
        "#ENDDEFINE\n"
        "#DEFINE WORLD <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE PATCH <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE MACHINE <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE ACCOUNT <STRING> <STRING> <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE DSN <STRING> <STRING> #ENDDEFINE\n"
        "#DEFINE ODBC <STRING> <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> #ENDDEFINE\n";
    // Names and attributes are put between double quotes without escaping, so neither may hold a
    // quote.
    for (const auto& [name, attributes] : dataSources)
        script += "DSN \"" + name + "\", \"" + attributes + "\"\n";
    if (!operatorConnection.empty())
        script +=
            "ODBC \"Operator\", 0, 0, 5, \"" + operatorConnection + "\", \"SET autocommit = 1\"\n";
    return script + "#END\n";
}

std::string Scrambled(const std::string& text) {
    std::string bytes;
    // Each LF becomes CRLF before scrambling, so "a\nb" turns into four bytes, which are then
    // scrambled in place as one buffer.
    for (char c : text) c == '\n' ? bytes += "\r\n" : bytes += c;
    DescrambleBuffer(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

void Load(CServerInfo& info, const std::string& operatorConnection,
          const std::vector<std::pair<std::string, std::string>>& dataSources) {
    // A failed load is a fatal failure that returns from Load only; the calling test keeps running
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(info.LoadScript("test", Text(operatorConnection, dataSources)));
}

}  // namespace ServerInfoScript
