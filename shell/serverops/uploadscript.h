// One upload script run from top to bottom: service commands through the server status
// form, FTP commands to the game hosts, every step reported in the message list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/script/serverinfo.h"
#include "platform/ftp/ftpclient.h"

class MsgList;

class CUploadScript {
public:
    static constexpr int kMaxRetries = 30;
    static constexpr int kPauseMs = 100;

    // Starts (true) or stops a server's service, waits for it and checks it with a log line.
    using ServiceCommand = std::function<void(std::int32_t record, bool start)>;

    // Every step is reported to messages.
    CUploadScript(const CServerInfo& servers, MsgList& messages, ServiceCommand service);

    // Runs the script at path (a plain script, read as given) and shows the end line; answers
    // the error count.
    int Run(const std::string& path);

    int ErrorCount() const { return m_errors; }
    int TotalRetries() const { return m_totalRetries; }

private:
    enum class Outcome { kGoOn, kStop };
    struct Connection {
        std::string host;
        std::int32_t port = 0;
        std::string user;
        std::string password;
        bool passive = false;
    };

    Outcome RunCommand(const Scripter& script, int record, const std::string& command);
    Outcome RunFtpCommand(const Scripter& script, int record, const std::string& command);
    Outcome Service(const Scripter& script, int record, const std::string& command);
    // A record without a field its command needs: an error, and the script goes on.
    Outcome Refuse(int record, const std::string& command, const std::string& missing);
    Outcome Connect(const Connection& connection);
    Outcome Upload(const std::string& local, const std::string& remote);
    // A directory or delete command: counted when it fails, the script goes on.
    Outcome Counted(bool done, const std::string& doneText, const char* failText);
    // A command that must succeed: on failure the script stops.
    Outcome Required(bool done, const std::string& doneText, const char* failText);
    Outcome Stop(const std::string& failText);

    const CServerInfo& m_servers;
    MsgList& m_messages;
    ServiceCommand m_service;
    platform::FtpClient m_ftp;
    std::optional<Connection> m_connection;
    // The folders changed into since the connection was made, in order.
    std::vector<std::string> m_folders;
    int m_errors = 0;
    int m_totalRetries = 0;
};
