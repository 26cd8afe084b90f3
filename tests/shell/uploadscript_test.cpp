// Upload scripts against an FTP server on loopback: folders, uploads with retries, renames,
// deletes, a download compared with what went up, and the failures that stop a script; and the
// sandbox installation's own upload script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/msglist.h"
#include "foundation/script/scripter.h"
#include "shell/serverops/uploadscript.h"
#include "shell/serverops/uploadthread.h"
#include "tests/shell/serverstatusfixture.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/peerprocess.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"

namespace fs = std::filesystem;

namespace {

// The FTP server is started with these credentials, and Connection puts them into the script's
// logon record; passing another password gives a refused logon.
constexpr const char* kUser = "deployer";
constexpr const char* kPassword = "up load 9";
// Bytes that a text-mode transfer would damage.
const std::string kProgram = std::string("MZ\0\x01\r\n\n\r\xff end", 12) + std::string(50000, 'p');
// Like kProgram this ends in a carriage return and line feed, so a changed transfer mode would
// show in the byte comparisons.
const std::string kData = std::string(30000, 'd') + "\r\n";

// Declares the record kinds the scripts use with their field kinds; Script puts it before each
// test's records. FTP_RENAME is absent, so a test that renames declares it itself, and one failure
// case declares it with too few fields and another with an integer second field.
const char* const kFormats =
    "#DEFINE FTP_WORKMSG <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_CONNECTION <STRING> <INTEGER> <STRING> <STRING> <INTEGER> #ENDDEFINE\n"
    "#DEFINE FTP_MKDIR <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_RMDIR <STRING> #ENDDEFINE\n"
    "#DEFINE ftp_cd <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_PUT_FILE <STRING> <STRING> <INTEGER> #ENDDEFINE\n"
    "#DEFINE FTP_UPLOAD <STRING> <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_DELETE <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_GET_FILE <STRING> <STRING> <INTEGER> #ENDDEFINE\n"
    "#DEFINE FTP_COMMAND <STRING> #ENDDEFINE\n"
    "#DEFINE FTP_CLOSE <INTEGER> #ENDDEFINE\n"
    "#DEFINE SERVICE_STOP <STRING> #ENDDEFINE\n"
    "#DEFINE SERVICE_START <STRING> #ENDDEFINE\n"
    "#DEFINE SERVICE_RESTART <STRING> #ENDDEFINE\n"
    "#DEFINE NOTE <STRING> #ENDDEFINE\n";

// Each test gets a scratch folder holding the FTP server's root, the local folders bin, Back and
// Data/Updator, two files to upload and a three-server list; messages go to m_lines and service
// commands to m_serviceCalls.
class UploadScriptTest : public testing::Test {
protected:
    UploadScriptTest() {
        fs::create_directories(m_root);
        fs::create_directories("bin");
        fs::create_directories("Back");
        fs::create_directories("Data/Updator");
            WriteBytes("bin/zone.exe", kProgram);
        WriteBytes("bin/Zone.dat", kData);
        // The scripter is set to scrambled files with the .kxf extension before Servers.kxf is
        // written scrambled, and it is then loaded by name without that extension.
        Scripter_SetScrambled(1);
        Scripter_SetExtension(".kxf");
        WriteBytes("Servers.kxf",
                   ScrambledScript("#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> "
                                   "<INTEGER> <INTEGER> #ENDDEFINE\n"
                                   "SERVER 4, \"WorldManager\", \"WM\", \"127.0.0.1\", 1, 1, 0\n"
                                   "SERVER 7, \"Zone1\", \"Zone\", \"127.0.0.1\", 2, 1, 0\n"
                                   "SERVER -1, \"Spare\", \"Spare\", \"127.0.0.1\", 3, 1, 0\n"));
        // The service records look names up in this list: WorldManager, Zone1 and Spare sit at
        // positions 0, 1 and 2.
        EXPECT_TRUE(m_servers.Load("Servers"));
    }
    // Runs the loopback FTP server with this fixture's root and credentials; extra adds options
    // such as --fail-upload, which, as the tests expect, has the named file's uploads refused the
    // given number of times.
    void StartServer(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> command{Sandbox::kPython,
                                         Sandbox::SourcePath("sandbox/servers/ftpserver.py"),
                                         "--root", m_root.string(), "--user", kUser,
                                         "--password", kPassword};
        command.insert(command.end(), extra.begin(), extra.end());
        m_server = std::make_unique<PeerProcess>(command);
        // The server's first output line is its port number; an empty line means it did not start.
        const std::string port = m_server->ReadLine();
        ASSERT_FALSE(port.empty()) << "the FTP server did not start";
        m_port = std::stoi(port);
    }
    // The logon record for this server; a test passes another password to be refused.
    std::string Connection(const char* password = kPassword) const {
        return "FTP_CONNECTION \"127.0.0.1\", " + std::to_string(m_port) + ", \"" + kUser +
               "\", \"" + password + "\", 1\n";
    }
    // Writes the script and answers its path as an upload list names it.
    std::string Script(const std::string& records) const {
        // Each call overwrites the same script file, so a loop of cases can reuse it.
        WriteBytes("Data/Updator/Deploy.txt", kFormats + records);
        return "Data\\Updator\\Deploy.txt";
    }
    std::vector<std::string> Lines() const { return m_lines.Lines(); }
    // Counts lines equal to line exactly, so a check can tell one appearance from several.
    int Count(const std::string& line) const {
        int count = 0;
        for (const std::string& text : Lines()) count += text == line;
        return count;
    }

    ScratchDir m_dir;
    // Built from m_dir, so m_dir must stay declared before it, since members are initialised in
    // declaration order.
    const fs::path m_root = m_dir.path() / "host";
    int m_beeps = 0;
    // Each beep the message store signals adds one, so a test can count how many lines came with a
    // beep.
    MsgLineStore m_lines{[this] { ++m_beeps; }};
    CServerInfo m_servers;
    std::vector<std::pair<std::int32_t, bool>> m_serviceCalls;
    // Records each service command as its position in the server list and a flag that is false for
    // stop and true for start.
    CUploadScript::ServiceCommand m_service = [this](std::int32_t record, bool start) {
        m_serviceCalls.emplace_back(record, start);
    };
    std::unique_ptr<PeerProcess> m_server;
    int m_port = 0;
};

TEST_F(UploadScriptTest, DeploysFoldersAndFilesAndRetriesAnUploadUntilItGoesThrough) {
    // Zone.dat's uploads are refused three times before the server accepts one.
    StartServer({"--fail-upload", "Zone.dat:3"});
    const std::string path = Script(
        "#DEFINE FTP_RENAME <STRING> <STRING> #ENDDEFINE\n"
        "SERVICE_STOP \"Zone1\"\n"
        "FTP_WORKMSG \"Deploying zone 1\"\n"
        "NOTE \"passed over\"\n" +
        Connection() +
        "FTP_MKDIR \"release\"\n"
        "FTP_MKDIR \"release\"\n"
        "ftp_cd \"release\"\n"
        "FTP_PUT_FILE \"Bin\\Zone.exe\", \"Zone.new\", 0\n"
        "FTP_RENAME \"Zone.new\", \"Zone.exe\"\n"
        "FTP_UPLOAD \"Bin\\Zone.dat\", \"Zone.dat\"\n"
        "FTP_PUT_FILE \"Bin\\Zone.exe\", \"Old.exe\", 0\n"
        "FTP_DELETE \"Old.exe\"\n"
        "FTP_COMMAND \"SITE CHMOD 644 Zone.exe\"\n"
        "FTP_GET_FILE \"Zone.exe\", \"Back\\Zone.exe\", 1\n"
        "FTP_CLOSE 0\n"
        "SERVICE_START \"Zone1\"\n"
        "SERVICE_START \"Nobody\"\n"
        "SERVICE_START \"Spare\"\n"
        "SERVICE_RESTART \"Zone1\"\n");
    {
        // IsBusy is asked of the class, not this object, so the busy state is shared by every
        // upload thread; leaving the block destroys this one, and the check after it expects
        // nothing busy, so all lines are in m_lines by then.
        CUploadThread uploads(m_servers, m_lines, m_service);
        uploads.Start(path);
        EXPECT_TRUE(CUploadThread::IsBusy());
    }
    EXPECT_FALSE(CUploadThread::IsBusy());
    const std::string refused = "Error='451 Upload of Zone.dat refused on purpose.'";
    // NOTE writes no line, the second FTP_MKDIR of an existing folder is an error that counts and
    // goes on, and the upload retries until its fourth try gets through, giving Error = 1 and
    // Total Retry = 3.
    const std::vector<std::string> expected = {
        "------- Start Upload -----------------------",
        "Deploying zone 1",
        "Connect to 127.0.0.1",
        "Mkdir release",
        "- Mkdir Error.",
        "Cd release",
        "PutFile Bin\\Zone.exe, Zone.new",
        "Rename Zone.new, Zone.exe",
        "Uploading... Bin\\Zone.dat, Zone.dat",
        "- Retry count= 1/30, " + refused,
        "- Retry count= 2/30, " + refused,
        "- Retry count= 3/30, " + refused,
        "PutFile Bin\\Zone.exe, Old.exe",
        "Delete Old.exe",
        "Command SITE CHMOD 644 Zone.exe",
        "GetFile Zone.exe, Back\\Zone.exe",
        "FTP Closed.",
        "------- End Upload Error = 1, Total Retry = 3 ---------------",
    };
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(m_beeps, 2);  // the mkdir error and the end line
    // Both files arrive byte for byte, so kProgram's control bytes and kData's line ending
    // survived the transfer.
    EXPECT_EQ(ReadBytes(m_root / "release" / "Zone.exe"), kProgram);
    EXPECT_EQ(ReadBytes(m_root / "release" / "Zone.dat"), kData);
    EXPECT_FALSE(fs::exists(m_root / "release" / "Old.exe"));
    // The rename left no Zone.new behind, and FTP_DELETE removed Old.exe.
    EXPECT_FALSE(fs::exists(m_root / "release" / "Zone.new"));
    EXPECT_EQ(ReadBytes("Back/Zone.exe"), kProgram);
    // SITE CHMOD 644 reached the server: read and write for the owner, read only for group and
    // others.
    EXPECT_EQ(fs::status(m_root / "release" / "Zone.exe").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // Only Zone1, position 1, is stopped and started: the unknown name Nobody and Spare, whose
    // first field is -1, cause no call, and SERVICE_RESTART causes none either.
    const std::vector<std::pair<std::int32_t, bool>> calls = {{1, false}, {1, true}};
    EXPECT_EQ(m_serviceCalls, calls);
}

// With 100 refusals the upload retries until its counter passes 30: the 31st retry line reads
// 31/30, the upload is reported failed, and the script stops before its next record.
TEST_F(UploadScriptTest, GivesUpAnUploadAfter31Tries) {
    StartServer({"--fail-upload", "Zone.dat:100"});
    CUploadScript script(m_servers, m_lines, m_service);
    EXPECT_EQ(script.Run(Script(Connection() +
                                "FTP_UPLOAD \"Bin\\Zone.dat\", \"Zone.dat\"\n"
                                "FTP_WORKMSG \"not reached\"\n")),
              1);
    EXPECT_EQ(script.TotalRetries(), 31);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    // rfind at position 0 only checks that the line starts with this text, since the server's own
    // message follows it.
    EXPECT_EQ(lines[lines.size() - 4].rfind("- Retry count=31/30, Error='451 ", 0), 0u);
    EXPECT_EQ(lines[lines.size() - 3], "- Uploading Error Bin\\Zone.dat, Zone.dat");
    EXPECT_EQ(lines[lines.size() - 2], "- Error Stopped.");
    EXPECT_EQ(lines.back(), "------- End Upload Error = 1, Total Retry = 31 ---------------");
    EXPECT_EQ(Count("not reached"), 0);
    // No upload got through, so the file never reached the server root.
    EXPECT_FALSE(fs::exists(m_root / "Zone.dat"));
}

// Each case runs a fresh script over the same message store and compares the lines it added, minus
// the closing End line, and its error count. Connect, command, put and get failures stop the
// script, while a bad record and the rmdir, cd and delete failures count and let it go on.
TEST_F(UploadScriptTest, FailuresCountOrStopTheScript) {
    StartServer();
    WriteBytes("Back/Zone.exe", "local copy");
    // A file on the server for the download case, whose local target Back/Zone.exe already exists.
    WriteBytes(m_root / "Zone.exe", kProgram);
    struct Case {
        const char* name;
        std::string records;
        std::vector<std::string> lines;  // what follows the script's own first line
        int errors;
    };
    const std::string stopped = "- Error Stopped.";
    // The first two cases show that an integer where text is needed is reported like a missing
    // field, and that Ftp_Rename is taken as the rename command while the message keeps the
    // record's own spelling.
    const std::vector<Case> cases = {
        {"a record too short for its command",
         "#DEFINE FTP_RENAME <STRING> #ENDDEFINE\nFTP_RENAME \"a\"\nFTP_WORKMSG \"goes on\"\n",
         {"- Record 1 (FTP_RENAME) lacks its field 2 (text).", "goes on"}, 1},
        {"a field of the wrong kind",
         "#DEFINE Ftp_Rename <STRING> <INTEGER> #ENDDEFINE\nFtp_Rename \"a\", 5\nFTP_WORKMSG \"goes on\"\n",
         {"- Record 1 (Ftp_Rename) lacks its field 2 (text).", "goes on"}, 1},
        {"a refused logon", Connection("guess") + "FTP_WORKMSG \"not reached\"\n",
         {"Connect to 127.0.0.1", "- Connect Error.", stopped}, 1},
        {"a command the server refuses", Connection() + "FTP_COMMAND \"NOSUCH x\"\nFTP_WORKMSG \"not reached\"\n",
         {"Connect to 127.0.0.1", "Command NOSUCH x", "- Command Error.", stopped}, 1},
        {"a transfer before any connection", "FTP_PUT_FILE \"Bin\\Zone.exe\", \"Zone.exe\", 0\n",
         {"- PutFile Error.", stopped}, 1},
        {"a download over an existing file",
         Connection() + "FTP_GET_FILE \"Zone.exe\", \"Back\\Zone.exe\", 1\n",
         {"Connect to 127.0.0.1", "- GetFile Error.", stopped}, 1},
        {"folders that are not there",
         Connection() + "FTP_RMDIR \"none\"\nftp_cd \"none\"\nFTP_DELETE \"none\"\nFTP_WORKMSG \"goes on\"\n",
         {"Connect to 127.0.0.1", "- Rmdir Error.", "- Cd Error.", "- Delete Error.", "goes on"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // m_lines keeps the lines of earlier cases, so only those after this count belong to the
        // current case.
        const std::size_t before = Lines().size();
        EXPECT_EQ(CUploadScript(m_servers, m_lines, m_service).Run(Script(c.records)), c.errors);
        const auto lines = Lines();
        // Drops the final End line, which is checked on its own below; the cast turns the count
        // into an iterator offset.
        std::vector<std::string> shown(lines.begin() + static_cast<long>(before), lines.end() - 1);
        EXPECT_EQ(shown, c.lines);
        // Total Retry is 0 in every case, since each case builds a new CUploadScript and none of
        // them retries.
        EXPECT_EQ(lines.back(), "------- End Upload Error = " + std::to_string(c.errors) +
                                    ", Total Retry = 0 ---------------");
    }
    // The refused download left the local file as it was.
    EXPECT_EQ(ReadBytes("Back/Zone.exe"), "local copy");
    // No case has a service record, so none was called.
    EXPECT_TRUE(m_serviceCalls.empty());
}

TEST_F(UploadScriptTest, AMissingScriptStopsAtOnce) {
    // Nothing writes a file of this name, so reading the script fails before any record runs.
    EXPECT_EQ(CUploadScript(m_servers, m_lines, m_service).Run("Data\\Updator\\Missing.txt"), 1);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    // The read failure is the first line in the store.
    EXPECT_EQ(lines.front(), "- FAIL - Read Scripter for Uploading>");
    EXPECT_EQ(lines[lines.size() - 2], "- Error Stopped.");
    EXPECT_EQ(lines.back(), "------- End Upload Error = 1, Total Retry = 0 ---------------");
}

// Two starts of the same script back to back: one runs, the other reports that another thread is
// uploading, and each step appears once.
TEST_F(UploadScriptTest, OneScriptAtATime) {
    std::string records;
    for (int i = 0; i < 8; ++i) records += "FTP_WORKMSG \"step " + std::to_string(i) + "\"\n";
    const std::string path = Script(records);
    CUploadThread uploads(m_servers, m_lines, m_service);
    uploads.Start(path);
    uploads.Start(path);
    // Join waits for the running script, so all its lines are present before counting.
    uploads.Join();
    EXPECT_EQ(Count("------- Start Upload -----------------------"), 1);
    EXPECT_EQ(Count("------- Start Upload Failed, Another thread uploading now. ---------"), 1);
    EXPECT_EQ(Count("step 7"), 1);
    EXPECT_EQ(Count("------- End Upload Error = 0, Total Retry = 0 ---------------"), 1);
    // With no error and a refused start, no line raised a beep.
    EXPECT_EQ(m_beeps, 0);
}

}  // namespace

// The sandbox installation's upload script, the first that "Upload program" offers, deploys
// its zone server to the stand-in FTP server and fetches the program back.
TEST(SandboxUpload, TheInstallationsScriptDeploysItsZoneServer) {
    // The FTP server's root, deleted when the test ends.
    TempDir host;
    PeerProcess server({Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/ftpserver.py"),
                        "--root", host.Dir(), "--user", "torvane", "--password", "torvane"});
    // The port printed by the server goes to the installation generator, so the generated scripts
    // point at this server.
    const std::string port = server.ReadLine();
    ASSERT_FALSE(port.empty()) << "the FTP server did not start";
    GameInstallation installation("--ftp-port " + port);
    // Relative paths such as Data\Updator resolve inside the installation while this object lives.
    CurrentDir in{installation.Dir()};
    Scripter list;
    ASSERT_TRUE(list.LoadScript("Data\\Updator\\UpdatorList.txt"));
    // Field 0 of record 0 in the upload list names the script to run.
    const std::optional<std::string_view> first = list.GetFieldText(0, 0);
    ASSERT_TRUE(first);

    // No servers are loaded and service commands are dropped, so only the FTP records' effects are
    // checked.
    CServerInfo noServers;
    MsgLineStore lines;
    CUploadScript upload(noServers, lines, [](std::int32_t, bool) {});
    // On failure the collected lines are printed to show where the script stopped.
    EXPECT_EQ(upload.Run(std::string(*first)), 0) << testing::PrintToString(lines.Lines());
    const std::string program = ReadBytes("Data/Updator/Zone1/Zone.exe");
    EXPECT_FALSE(program.empty());
    EXPECT_EQ(ReadBytes(host.Path("Zone1/Zone.exe")), program);
    EXPECT_EQ(ReadBytes(host.Path("Zone1/Zone.dat")), ReadBytes("Data/Updator/Zone1/Zone.dat"));
    // Zone.check must equal the local Zone.exe, so the script fetched the uploaded program back.
    EXPECT_EQ(ReadBytes("Data/Updator/Zone1/Zone.check"), program);
}
