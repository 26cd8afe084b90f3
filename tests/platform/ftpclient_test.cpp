/*
 * Drives FtpClient against a Python FTP server that each test starts on loopback with its own root
 * folder. Results are checked through the client's replies and error texts, and directly on the
 * server's files. SetUp starts the server and learns its port from the server's first output line.
 * Every test gets one client object that it may connect, close and reconnect. The cases cover
 * logon, bad addresses, an upload and download round trip in both modes, refused commands, raw
 * replies, protection of local files, line breaks in arguments, calls made before connecting, and
 * a lost connection.
 */
#include "platform/ftp/ftpclient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"
#include "tests/support/peerprocess.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"
#include "tests/support/standinserver.h"

namespace fs = std::filesystem;
using platform::FtpClient;

namespace {

constexpr const char* kUser = "deployer";
constexpr const char* kPassword = "s3cret pass";

// Bytes that a text-mode transfer or a C-string copy would damage.
const std::string kBinary = std::string("MZ\0\x01\r\n\n\r\xff\xfe end", 14) + std::string(70000, 'x');

class FtpClientTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_root);
        StartServer();
    }

    // The first start passes m_port as 0, and the port read back is stored. A later call after
    // Stop therefore asks for the same port again, which the lost-connection test relies on.
    void StartServer() {
        m_server = std::make_unique<PeerProcess>(std::vector<std::string>{
            Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/ftpserver.py"), "--root",
            m_root.string(), "--user", kUser, "--password", kPassword, "--port",
            std::to_string(m_port)});
        // An empty line means the server wrote nothing, and the ASSERT stops here before stoi
        // would throw on it.
        const std::string port = m_server->ReadLine();
        ASSERT_FALSE(port.empty()) << "the FTP server did not start";
        m_port = std::stoi(port);
    }

    // Being a helper, its ASSERT ends only this function, not the calling test; the message joins
    // the client's error text with the server's last reply.
    void ConnectOrFail(bool passive = true) {
        ASSERT_TRUE(m_ftp.Connect("127.0.0.1", m_port, kUser, kPassword, passive))
            << m_ftp.ErrorText() << " / " << m_ftp.LastResponse();
    }

    // Order matters here. m_root is built from m_dir, so m_dir comes first. Members are destroyed
    // in reverse, so the client goes before the server process and the scratch folder is removed
    // last.
    ScratchDir m_dir;
    const fs::path m_root = m_dir.path() / "server";
    std::unique_ptr<PeerProcess> m_server;
    int m_port = 0;
    FtpClient m_ftp;
};

// One client is reused for every case, so Connect must work after an earlier logon or refusal.
// rfind at offset 0 is a starts-with check: 257 after a good logon, 530 after a refused one.
TEST_F(FtpClientTest, LogsOnOnlyWithTheRightPasswordAndPort) {
    struct Case {
        const char* name;
        const char* password;
        bool passive;
        int portOffset;
        bool connects;
        const char* replyStart;
    };
    const std::vector<Case> cases = {
        {"passive", kPassword, true, 0, true, "257"},
        {"active", kPassword, false, 0, true, "257"},
        {"wrong password", "guess", true, 0, false, "530"},
        {"empty password", "", true, 0, false, "530"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_ftp.Connect("127.0.0.1", m_port + c.portOffset, kUser, c.password, c.passive),
                  c.connects);
        EXPECT_EQ(m_ftp.IsConnected(), c.connects);
        EXPECT_EQ(m_ftp.LastResponse().rfind(c.replyStart, 0), 0u) << m_ftp.LastResponse();
        EXPECT_EQ(m_ftp.ErrorText().empty(), c.connects) << m_ftp.ErrorText();
    }
}

// Each case must fail with some error text, whether nobody answers, the port is outside 1 to
// 65535, the host is empty, or the host carries a line break.
TEST_F(FtpClientTest, ConnectFailsWithATextWhenNoServerAnswersOrTheAddressIsBad) {
    struct Case {
        const char* name;
        std::string host;
        int port;
    };
    const std::vector<Case> cases = {
        {"nobody listening", "127.0.0.1", UnusedPort()},
        {"port zero", "127.0.0.1", 0},
        {"port too large", "127.0.0.1", 65536},
        {"no host", "", m_port},
        {"line break in host", "127.0.0.1\r\nUSER x", m_port},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m_ftp.Connect(c.host, c.port, kUser, kPassword, true));
        EXPECT_FALSE(m_ftp.IsConnected());
        EXPECT_FALSE(m_ftp.ErrorText().empty());
    }
}

// Folders made, entered and left, files put, renamed, fetched back and deleted, in both data
// connection modes.
TEST_F(FtpClientTest, DeploysAFileRoundTripInBothModes) {
    WriteBytes("program.bin", kBinary);
    // Both modes run on the same client and remote tree, so each pass must leave the server root
    // empty and remove its local download again.
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        ConnectOrFail(passive);
        EXPECT_TRUE(m_ftp.MakeFolder("deploy dir"));
        EXPECT_TRUE(m_ftp.MakeFolder("deploy dir/bin"));
        EXPECT_TRUE(m_ftp.ChangeFolder("deploy dir/bin"));
        // The remote name holds a space and a percent sign, and the stored bytes must match
        // kBinary exactly.
        EXPECT_TRUE(m_ftp.PutFile("program.bin", "new 100%.bin")) << m_ftp.ErrorText();
        EXPECT_EQ(ReadBytes(m_root / "deploy dir/bin/new 100%.bin"), kBinary);
        EXPECT_TRUE(m_ftp.Rename("new 100%.bin", "program.bin"));
        // With true the call refuses to overwrite, but fetched.bin does not exist yet. The next
        // call passes false because the file now exists, and it uses an absolute remote path.
        EXPECT_TRUE(m_ftp.GetFile("program.bin", "fetched.bin", true)) << m_ftp.ErrorText();
        EXPECT_EQ(ReadBytes("fetched.bin"), kBinary);
        EXPECT_TRUE(m_ftp.GetFile("/deploy dir/bin/program.bin", "fetched.bin", false));
        EXPECT_TRUE(m_ftp.Delete("program.bin"));
        EXPECT_TRUE(m_ftp.ChangeFolder(".."));
        EXPECT_TRUE(m_ftp.RemoveFolder("bin"));
        EXPECT_TRUE(m_ftp.RemoveFolder("/deploy dir"));
        // An empty root proves that every folder and file made above was removed again.
        EXPECT_TRUE(fs::is_empty(m_root));
        m_ftp.Close();
        EXPECT_FALSE(m_ftp.IsConnected());
        // Without this, the second pass would fail at the GetFile that refuses to overwrite.
        fs::remove("fetched.bin");
    }
}

// A refused command is a failure with the server's reply at hand, and the connection and its
// current folder stay as they were, so the next command lands where the caller expects.
TEST_F(FtpClientTest, NegativeRepliesFailButKeepTheConnectionAndFolder) {
    fs::create_directories(m_root / "work/existing");
    WriteBytes("local.txt", "payload");
    ConnectOrFail();
    ASSERT_TRUE(m_ftp.ChangeFolder("work"));
    struct Case {
        const char* name;
        std::function<bool()> call;
        const char* replyStart;
    };
    const std::vector<Case> cases = {
        {"make existing folder", [&] { return m_ftp.MakeFolder("existing"); }, "550"},
        {"remove missing folder", [&] { return m_ftp.RemoveFolder("missing"); }, "550"},
        {"enter missing folder", [&] { return m_ftp.ChangeFolder("missing"); }, "550"},
        {"delete missing file", [&] { return m_ftp.Delete("missing.txt"); }, "550"},
        {"rename missing file", [&] { return m_ftp.Rename("missing.txt", "other.txt"); }, "550"},
        {"unknown command", [&] { return m_ftp.Command("FROB x"); }, "500"},
        {"put into missing folder", [&] { return m_ftp.PutFile("local.txt", "missing/a.txt"); },
         "550"},
        {"get missing file", [&] { return m_ftp.GetFile("missing.txt", "got.txt", false); },
         "550"},
    };
    // After every refusal, an upload to a relative name must still land in work, which shows the
    // current folder is unchanged; removing it lets each case start alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call());
        EXPECT_EQ(m_ftp.LastResponse().rfind(c.replyStart, 0), 0u) << m_ftp.LastResponse();
        EXPECT_FALSE(m_ftp.ErrorText().empty());
        EXPECT_TRUE(m_ftp.IsConnected());
        ASSERT_TRUE(m_ftp.PutFile("local.txt", "after.txt")) << m_ftp.ErrorText();
        EXPECT_EQ(ReadBytes(m_root / "work/after.txt"), "payload");
        fs::remove(m_root / "work/after.txt");
    }
    // The failed download leaves neither the target nor a '.part' file beside it.
    EXPECT_FALSE(fs::exists("got.txt"));
    EXPECT_FALSE(fs::exists("got.txt.part"));
}

TEST_F(FtpClientTest, RawCommandsKeepTheWholeLastReply) {
    ConnectOrFail();
    EXPECT_TRUE(m_ftp.Command("PWD"));
    EXPECT_EQ(m_ftp.LastResponse(), "257 \"/\" is the current directory.\r\n");
    EXPECT_TRUE(m_ftp.Command("HELP"));
    const std::string& help = m_ftp.LastResponse();
    // HELP gets a multi-line reply. It opens with '214-', its last line starts with '214 ', and
    // every line is kept up to the final CRLF.
    EXPECT_EQ(help.rfind("214-", 0), 0u) << help;
    EXPECT_NE(help.find("\r\n214 "), std::string::npos) << help;
    EXPECT_EQ(help.substr(help.size() - 2), "\r\n");
}

TEST_F(FtpClientTest, GetFileNeverDamagesAnExistingLocalFile) {
    WriteBytes(m_root / "remote.txt", "new content");
    ConnectOrFail();
    struct Case {
        const char* name;
        const char* remote;
        bool failIfExists;
        bool fetched;
        const char* localAfter;
    };
    const std::vector<Case> cases = {
        {"kept when it must not be overwritten", "remote.txt", true, false, "old content"},
        {"kept when the download fails", "missing.txt", false, false, "old content"},
        {"replaced when allowed", "remote.txt", false, true, "new content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("local.txt", "old content");
        // True refuses to overwrite. In all three cases no '.part' file may remain, and the old
        // content survives unless the download is both allowed and successful.
        EXPECT_EQ(m_ftp.GetFile(c.remote, "local.txt", c.failIfExists), c.fetched);
        EXPECT_EQ(ReadBytes("local.txt"), c.localAfter);
        EXPECT_FALSE(fs::exists("local.txt.part"));
    }
}

// A line break in an argument would put a second command of the caller's making on the
// control connection: nothing of such a call reaches the server.
TEST_F(FtpClientTest, RefusesLineBreaksInArguments) {
    WriteBytes(m_root / "keep.txt", "x");
    WriteBytes("local.txt", "x");
    ConnectOrFail();
    // Each argument hides a DELE of keep.txt behind a line break.
    const std::vector<std::function<bool()>> calls = {
        [&] { return m_ftp.MakeFolder("a\r\nDELE keep.txt"); },
        [&] { return m_ftp.Command("NOOP\nDELE keep.txt"); },
        [&] { return m_ftp.Rename("keep.txt", "b\r\nDELE keep.txt"); },
        [&] { return m_ftp.PutFile("local.txt", "c\nDELE keep.txt"); },
    };
    for (const auto& call : calls) {
        EXPECT_FALSE(call());
        EXPECT_NE(m_ftp.ErrorText().find("line break"), std::string::npos) << m_ftp.ErrorText();
    }
    EXPECT_TRUE(fs::exists(m_root / "keep.txt"));
    // Exactly one entry in the root shows that no folder was made, nothing was uploaded and
    // keep.txt was not deleted.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 1);
}

TEST_F(FtpClientTest, CallsWithoutAConnectionFail) {
    WriteBytes("local.txt", "x");
    const std::vector<std::function<bool()>> calls = {
        [&] { return m_ftp.Command("NOOP"); },
        [&] { return m_ftp.MakeFolder("a"); },
        [&] { return m_ftp.RemoveFolder("a"); },
        [&] { return m_ftp.ChangeFolder("a"); },
        [&] { return m_ftp.Delete("a"); },
        [&] { return m_ftp.Rename("a", "b"); },
        [&] { return m_ftp.PutFile("local.txt", "a"); },
        [&] { return m_ftp.GetFile("a", "b", false); },
    };
    for (const auto& call : calls) {
        EXPECT_FALSE(call());
        EXPECT_EQ(m_ftp.ErrorText(), "not connected");
    }
    m_ftp.Close();
}

// A server that went away must not be logged on to again behind the caller's back: the new
// connection would start in the top folder and files would land in the wrong place.
TEST_F(FtpClientTest, ALostConnectionStaysLostUntilTheNextConnect) {
    fs::create_directory(m_root / "sub");
    WriteBytes("local.txt", "x");
    ConnectOrFail();
    ASSERT_TRUE(m_ftp.ChangeFolder("sub"));
    // The restarted server listens on the old port, so only the client's own state keeps it from
    // reaching the new one.
    ASSERT_TRUE(m_server->Stop());
    StartServer();  // on the same port
    // The upload fails instead of logging on again, and nothing reaches the root, where a silent
    // new session would have put it.
    EXPECT_FALSE(m_ftp.PutFile("local.txt", "a.txt"));
    EXPECT_FALSE(m_ftp.IsConnected());
    EXPECT_FALSE(fs::exists(m_root / "a.txt"));
    ConnectOrFail();
    // After an explicit Connect the session starts in the top folder, so the file lands directly
    // in the root, not in sub.
    EXPECT_TRUE(m_ftp.PutFile("local.txt", "a.txt"));
    EXPECT_TRUE(fs::exists(m_root / "a.txt"));
}

}  // namespace
