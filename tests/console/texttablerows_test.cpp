// Every row number the code asks of the text tables has a text in the sandbox's generated
// tables: the code's MsgRow and ResourceRow constants are found in its sources, so a row added
// anywhere is checked without being listed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/script/texttable.h"
#include "tests/support/gameinstallation.h"

namespace {

namespace fs = std::filesystem;

// The folders of the console's code.
constexpr const char* kCodeFolders[] = {"platform", "foundation", "shell",   "accounts", "items",
                                        "logs",     "console",    "earlier", "app"};

struct AskedRow {
    std::string table;  // "Msg" or "Resource"
    MsgRow row;
    std::string where;  // file and constant
};

struct Scan {
    std::vector<AskedRow> rows;
    std::vector<std::string> strays;  // row numbers the scan cannot see
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The constants of every "constexpr MsgRow ...;" and "constexpr ResourceRow ...;" declaration.
void FindRows(const std::string& text, const std::string& file, Scan& scan) {
    static const std::regex declaration(R"(constexpr\s+(MsgRow|ResourceRow)\s+([^;]*);)");
    static const std::regex constant(R"((k\w+)\s*=\s*(\d+))");
    for (std::sregex_iterator at(text.begin(), text.end(), declaration), end; at != end; ++at) {
        const std::string table = (*at)[1] == "MsgRow" ? "Msg" : "Resource";
        const std::string declarators = (*at)[2];
        for (std::sregex_iterator c(declarators.begin(), declarators.end(), constant); c != end;
             ++c)
            scan.rows.push_back(
                {table, static_cast<MsgRow>(std::stoul((*c)[2])), file + " " + (*c)[1].str()});
    }
}

// Row numbers written where the scan cannot see them: a number handed straight to GetText, or a
// row constant of a plain integer type.
void FindStrays(const std::string& text, const std::string& file, Scan& scan) {
    static const std::regex literal(R"(GetText\(\s*\d)");
    static const std::regex plain(R"(constexpr\s+std::u?int\d+_t\s+(k\w*Row)\s*=)");
    if (std::regex_search(text, literal)) scan.strays.push_back(file + ": GetText of a number");
    for (std::sregex_iterator at(text.begin(), text.end(), plain), end; at != end; ++at)
        if ((*at)[1] != "kMaxRow")  // the tables' size limit, not a row
            scan.strays.push_back(file + ": " + (*at)[1].str() + " is no MsgRow or ResourceRow");
}

Scan ScanCode() {
    Scan scan;
    const fs::path top = KORVIX_SOURCE_DIR;
    for (const char* folder : kCodeFolders) {
        if (!fs::exists(top / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            const std::string text = Contents(entry.path());
            const std::string file = fs::relative(entry.path(), top).string();
            FindRows(text, file, scan);
            FindStrays(text, file, scan);
        }
    }
    // The logon form's labels come as a table of rows and control ids.
    for (const LogonFormText& text : kLogonFormTexts)
        scan.rows.push_back({"Resource", text.row, "kLogonFormTexts"});
    return scan;
}

TEST(TextTableRows, EveryRowTheCodeAsksForHasATextInTheGeneratedTables) {
    const Scan scan = ScanCode();
    EXPECT_TRUE(scan.strays.empty()) << ::testing::PrintToString(scan.strays);

    GameInstallation installation;
    CTextTable msg, resource;
    ASSERT_TRUE(msg.Load(installation.Path("Data/Text_Msg_Eng.txt")));
    ASSERT_TRUE(resource.Load(installation.Path("Data/Text_Resource_Eng.txt")));
    std::vector<std::string> missing;
    bool sawCharacterLoad = false, sawLogonButton = false;
    for (const AskedRow& asked : scan.rows) {
        const CTextTable& table = asked.table == "Msg" ? msg : resource;
        if (table.GetText(asked.row).empty())
            missing.push_back(asked.table + " row " + std::to_string(asked.row) + " (" +
                              asked.where + ")");
        sawCharacterLoad |= asked.table == "Msg" && asked.row == 104;
        sawLogonButton |= asked.table == "Resource" && asked.row == 34;
    }
    // The scan itself reaches the character load's rows and the logon form's.
    EXPECT_TRUE(sawCharacterLoad && sawLogonButton) << scan.rows.size() << " rows found";
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
