/*
 * Runs an upload script record by record. Run loads it, passes over every record whose format name
 * is not an FTP_ or SERVICE command, pauses kPauseMs before each command and dispatches it to
 * Service or RunFtpCommand. Each handler answers kGoOn or kStop, and kStop ends the loop.
 * m_connection and m_folders remember the last FTP_CONNECTION and the folders entered since, so
 * that Upload can reconnect and return to the same place. Fields reads a record's fields and names
 * the first one that is missing.
 */
#include "shell/serverops/uploadscript.h"

#include <strings.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/gamepath.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"

namespace {

// A server whose type equals this value is never sent a start or stop.
constexpr std::int32_t kNoService = -1;
// A reply is cut to this many characters before its line ends are handled.
constexpr std::size_t kResponseChars = 511;

// Only strlen(prefix) characters are compared, with case ignored, so "ftp_cd" matches "FTP_"; a
// shorter text differs at its terminator and does not match.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    return ::strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// This filter alone decides which records Run executes. A name such as "SERVICEX" passes here and
// is then logged as unknown by Service.
bool IsCommand(const std::string& name) {
    return StartsWithNoCase(name, "FTP_") || StartsWithNoCase(name, "SERVICE");
}

// The fields of one record, read by kind; the first missing or mistyped field is remembered
// so that the record can be named with it.
class Fields {
public:
    // Field numbers are zero-based here, but the text in m_missing counts from one.
    Fields(const Scripter& script, int record) : m_script(script), m_record(record) {}

    // On a missing field this returns an empty string, so a caller must check Complete before it
    // uses the value.
    std::string Text(int field) {
        const auto text = m_script.GetFieldText(m_record, field);
        if (!text) Missing(field, "text");
        // Every text of an upload script goes to the FTP server or the file system.
        return text ? GameTextToPeerUtf8(*text) : std::string();
    }
    // A missing integer reads as 0; only Complete tells it apart from a real 0.
    std::int32_t Int(int field) {
        const auto value = m_script.GetFieldInt(m_record, field);
        if (!value) Missing(field, "integer");
        return value.value_or(0);
    }
    bool Complete() const { return m_missing.empty(); }
    const std::string& Missing() const { return m_missing; }

private:
    // Only the first gap is kept. For an FTP_CONNECTION lacking indices 1 and 3, the text is
    // "field 2 (integer)".
    void Missing(int field, const char* kind) {
        if (m_missing.empty()) m_missing = FormatText("field %d (%s)", field + 1, kind);
    }

    const Scripter& m_script;
    int m_record;
    std::string m_missing;
};

// The server's reply without its line ends, as one line of the message list shows it.
std::string ReplyLine(const std::string& reply) {
    // For "550 No file\r\n" the trailing ends are dropped, giving "550 No file"; for "a\r\nb" the
    // loop below gives "a  b".
    std::string line = reply.substr(0, kResponseChars);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

}  // namespace

CUploadScript::CUploadScript(const CServerInfo& servers, MsgList& messages,
                             ServiceCommand service)
    : m_servers(servers), m_messages(messages), m_service(std::move(service)) {}

int CUploadScript::Run(const std::string& path) {
    // The counters are reset here, so ErrorCount and TotalRetries describe only the latest Run.
    m_errors = 0;
    m_totalRetries = 0;
    Scripter script;
    // A script that cannot be read has its loader messages copied out, and counts as exactly one
    // error.
    if (!script.LoadScript(GamePath::Resolve(path))) {
        m_messages.ShowMessage("- FAIL - Read Scripter for Uploading>", 1);
        for (int i = 0; i < script.GetMessageCount(); ++i)
            m_messages.AddMessage(*script.GetMessageLine(i), 0);
        m_errors = 1;
        m_messages.ShowMessage("- Error Stopped.", 1);
    } else {
        for (int record = 0; record < script.GetDataCount(); ++record) {
            // A record whose format index finds no format is passed over like any non-command.
            const SCRIPT_FORMAT* format = script.GetFormat(script.GetData(record)->formatIndex);
            if (!format || !IsCommand(format->name)) continue;
            // The pause comes before every command, the first included.
            std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
            if (RunCommand(script, record, format->name) == Outcome::kStop) break;
        }
    }
    // The FTP link is closed whether the loop ended, stopped or never ran.
    m_ftp.Close();
    // The last argument is 1 exactly when at least one error was counted.
    m_messages.AddMessage(FormatText("------- End Upload Error = %d, Total Retry = %d ---------------",
                                      m_errors, m_totalRetries),
                           m_errors != 0);
    return m_errors;
}

CUploadScript::Outcome CUploadScript::RunCommand(const Scripter& script, int record,
                                                 const std::string& command) {
    // Anything else reaching here starts with FTP_, because of IsCommand.
    if (StartsWithNoCase(command, "SERVICE")) return Service(script, record, command);
    return RunFtpCommand(script, record, command);
}

CUploadScript::Outcome CUploadScript::Service(const Scripter& script, int record,
                                              const std::string& command) {
    // Only SERVICE_START and SERVICE_STOP reach m_service. The other known names still need their
    // server name in field 1, or the record is refused.
    const bool start = ::strcasecmp(command.c_str(), "SERVICE_START") == 0;
    const bool stop = ::strcasecmp(command.c_str(), "SERVICE_STOP") == 0;
    const bool known = start || stop || ::strcasecmp(command.c_str(), "SERVICE_RESTART") == 0 ||
                       ::strcasecmp(command.c_str(), "SERVICE_UPLOAD") == 0 ||
                       ::strcasecmp(command.c_str(), "SERVICE_REMOVE") == 0;
    if (!known) {
        // An unknown SERVICE name goes only to the debug log and is not counted as an error.
        DebugMsg("ERROR - upload record %d: unknown command %s passed over", record + 1, command.c_str());
        return Outcome::kGoOn;
    }
    Fields fields(script, record);
    const std::string name = fields.Text(0);
    if (!fields.Complete()) return Refuse(record, command, fields.Missing());
    const std::int32_t server = m_servers.FindServerByName(name);
    SERVER_INFO info;
    // A name that finds no server, a server whose record cannot be read, or one of type kNoService
    // is passed over without a line or an error.
    if ((start || stop) && server >= 0 && m_servers.GetServerInfo(info, server) &&
        info.type != kNoService)
        m_service(server, start);
    return Outcome::kGoOn;
}

CUploadScript::Outcome CUploadScript::RunFtpCommand(const Scripter& script, int record,
                                                    const std::string& command) {
    // Every comparison ignores case, as Run's filter does.
    auto is = [&command](const char* name) { return ::strcasecmp(command.c_str(), name) == 0; };
    // Each command reads its fields first; a record that lacks one is refused whole.
    Fields f(script, record);
    auto refuse = [&] { return Refuse(record, command, f.Missing()); };
    if (is("FTP_WORKMSG")) {
        const std::string text = f.Text(0);
        if (!f.Complete()) return refuse();
        m_messages.AddMessage(text, 0);
        return Outcome::kGoOn;
    }
    if (is("FTP_CONNECTION")) {
        // Passive mode is chosen only when field 5 is exactly 1.
        Connection c{f.Text(0), f.Int(1), f.Text(2), f.Text(3), f.Int(4) == 1};
        if (!f.Complete()) return refuse();
        m_connection = c;
        // A new connection starts in the logon folder, so the folder history starts over.
        m_folders.clear();
        m_messages.AddMessage("Connect to " + c.host, 0);
        return Connect(c);
    }
    // m_connection and m_folders are kept, so a later FTP_UPLOAD retry can still reconnect with
    // them.
    if (is("FTP_CLOSE")) {
        m_ftp.Close();
        m_messages.ShowMessage("FTP Closed.", 0);
        return Outcome::kGoOn;
    }
    if (is("FTP_COMMAND")) {
        const std::string line = f.Text(0);
        if (!f.Complete()) return refuse();
        m_messages.AddMessage("Command " + line, 0);
        // A negative answer to the command is as much a failure as no answer at all.
        const bool done = m_ftp.Command(line);
        if (!done)
            DebugMsg("ERROR - upload command '%s': %s %s", line.c_str(), m_ftp.ErrorText().c_str(),
                     ReplyLine(m_ftp.LastResponse()).c_str());
        // The empty success text adds nothing, since the "Command" line is already shown.
        return Required(done, "", "- Command Error.");
    }
    struct OneName {
        const char* command;
        // A pointer to the FtpClient member that performs the command on the one name.
        bool (platform::FtpClient::*call)(const std::string&);
        const char* doneFormat;
        const char* failText;
    };
    static constexpr OneName kOneName[] = {
        {"FTP_MKDIR", &platform::FtpClient::MakeFolder, "Mkdir %s", "- Mkdir Error."},
        {"FTP_RMDIR", &platform::FtpClient::RemoveFolder, "Rmdir %s", "- Rmdir Error."},
        {"FTP_CD", &platform::FtpClient::ChangeFolder, "Cd %s", "- Cd Error."},
        {"FTP_DELETE", &platform::FtpClient::Delete, "Delete %s", "- Delete Error."},
    };
    // At most one entry matches; a failure in any of them is counted, and the script goes on.
    for (const OneName& one : kOneName) {
        if (!is(one.command)) continue;
        const std::string name = f.Text(0);
        if (!f.Complete()) return refuse();
        const bool done = (m_ftp.*one.call)(name);
        // Only folders actually entered are recorded, in order, so that Upload can replay relative
        // changes one by one.
        if (done && one.call == &platform::FtpClient::ChangeFolder) m_folders.push_back(name);
        return Counted(done, FormatText(one.doneFormat, name.c_str()), one.failText);
    }
    if (is("FTP_RENAME")) {
        // Both fields are read before the check, so the refusal names the first missing one.
        const std::string from = f.Text(0), to = f.Text(1);
        if (!f.Complete()) return refuse();
        return Required(m_ftp.Rename(from, to),
                        FormatText("Rename %s, %s", from.c_str(), to.c_str()), "- Rename Error.");
    }
    if (is("FTP_PUT_FILE")) {
        const std::string local = f.Text(0), remote = f.Text(1);
        if (!f.Complete()) return refuse();
        // The local name is resolved through GamePath; the message shows it as the script wrote
        // it.
        return Required(m_ftp.PutFile(GamePath::Resolve(local), remote),
                        FormatText("PutFile %s, %s", local.c_str(), remote.c_str()),
                        "- PutFile Error.");
    }
    if (is("FTP_GET_FILE")) {
        const std::string remote = f.Text(0), local = f.Text(1);
        // A missing third field is refused rather than taken as false, because Int records the
        // gap.
        const bool failIfExists = f.Int(2) != 0;
        if (!f.Complete()) return refuse();
        return Required(m_ftp.GetFile(remote, GamePath::Resolve(local), failIfExists),
                        FormatText("GetFile %s, %s", remote.c_str(), local.c_str()),
                        "- GetFile Error.");
    }
    // Unlike FTP_PUT_FILE, a failed upload is retried over a fresh connection.
    if (is("FTP_UPLOAD")) {
        const std::string local = f.Text(0), remote = f.Text(1);
        if (!f.Complete()) return refuse();
        m_messages.AddMessage(FormatText("Uploading... %s, %s", local.c_str(), remote.c_str()), 0);
        return Upload(local, remote);
    }
    // An unknown FTP_ command is only logged and does not count as an error.
    DebugMsg("ERROR - upload record %d: unknown command %s passed over", record + 1, command.c_str());
    return Outcome::kGoOn;
}

CUploadScript::Outcome CUploadScript::Refuse(int record, const std::string& command,
                                             const std::string& missing) {
    m_messages.ShowMessage(
        FormatText("- Record %d (%s) lacks its %s.", record + 1, command.c_str(), missing.c_str()), 1);
    // Refusal counts an error but never stops the script.
    ++m_errors;
    return Outcome::kGoOn;
}

CUploadScript::Outcome CUploadScript::Connect(const Connection& c) {
    // A failed connection stops the whole script, since the commands after it have no link.
    if (m_ftp.Connect(c.host, c.port, c.user, c.password, c.passive)) return Outcome::kGoOn;
    DebugMsg("ERROR - upload: FTP connection to %s:%d failed, %s", c.host.c_str(), c.port,
             m_ftp.ErrorText().c_str());
    return Stop("- Connect Error.");
}

CUploadScript::Outcome CUploadScript::Upload(const std::string& local, const std::string& remote) {
    const std::string localPath = GamePath::Resolve(local);
    // Trace with kMaxRetries 30: attempt 1 fails, so retry is 1 and a reconnect follows. When
    // attempt 31 fails, retry is 31, which is over 30, so the upload stops after 31 attempts and
    // 30 reconnects, and m_totalRetries grows by 31.
    for (int retry = 0; !m_ftp.PutFile(localPath, remote);) {
        ++m_totalRetries;
        ++retry;
        // The reply is read before Close, while it still belongs to the failed attempt.
        m_messages.AddMessage(FormatText("- Retry count=%2d/%d, Error='%s'", retry, kMaxRetries,
                                          ReplyLine(m_ftp.LastResponse()).c_str()),
                               0);
        if (retry > kMaxRetries) {
            m_messages.AddMessage(FormatText("- Uploading Error %s, %s", local.c_str(), remote.c_str()), 1);
            // Its own line is already shown, so Stop gets no text but still counts the error.
            return Stop("");
        }
        m_ftp.Close();
        // Without an earlier FTP_CONNECTION there is nothing to reconnect to.
        if (!m_connection || !m_ftp.Connect(m_connection->host, m_connection->port, m_connection->user,
                                            m_connection->password, m_connection->passive))
            return Stop("- Retry Connect Error.");
        // A new connection starts in the logon folder: go back to where the script had gone,
        // so that the file does not land beside the folder it was meant for.
        for (const std::string& folder : m_folders)
            if (!m_ftp.ChangeFolder(folder)) return Stop("- Retry Connect Error.");
    }
    return Outcome::kGoOn;
}

CUploadScript::Outcome CUploadScript::Counted(bool done, const std::string& doneText,
                                              const char* failText) {
    if (done) {
        m_messages.AddMessage(doneText, 0);
    } else {
        m_messages.ShowMessage(failText, 1);
        ++m_errors;
    }
    return Outcome::kGoOn;
}

CUploadScript::Outcome CUploadScript::Required(bool done, const std::string& doneText,
                                               const char* failText) {
    // The failure line comes from Stop, which also counts the error and closes the link.
    if (!done) return Stop(failText);
    if (!doneText.empty()) m_messages.AddMessage(doneText, 0);
    return Outcome::kGoOn;
}

// Each call adds exactly one error, even when failText is empty. Run then leaves its loop on
// kStop.
CUploadScript::Outcome CUploadScript::Stop(const std::string& failText) {
    if (!failText.empty()) m_messages.ShowMessage(failText, 1);
    ++m_errors;
    m_ftp.Close();
    m_messages.ShowMessage("- Error Stopped.", 1);
    return Outcome::kStop;
}
