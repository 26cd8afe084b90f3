// A client of one FTP server: logs on, sends commands, manages folders and moves files, and
// keeps the server's last reply for the caller's messages.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class CurlEasy;

class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Closes any open connection, then logs on to host:port with the user and password. Data
    // connections are passive (the client connects) unless passive is false.
    bool Connect(const std::string& host, int port, const std::string& user,
                 const std::string& password, bool passive);
    // Logs off and closes the connection; nothing happens when none is open.
    void Close();
    bool IsConnected() const { return m_curl != nullptr; }

    // Sends one command line as it is, expecting no data connection. A negative reply (4xx
    // or 5xx) is a failure.
    bool Command(const std::string& line);
    bool MakeFolder(const std::string& path);
    bool RemoveFolder(const std::string& path);
    // Changes the server's current folder; relative paths of later calls start from there.
    bool ChangeFolder(const std::string& path);
    bool Delete(const std::string& path);
    bool Rename(const std::string& from, const std::string& to);
    // Binary transfers. GetFile writes the local file only once the whole file has arrived,
    // so a failed download leaves an existing local file as it was; with failIfExists an
    // existing local file is a failure and stays untouched.
    bool PutFile(const std::string& localPath, const std::string& remotePath);
    bool GetFile(const std::string& remotePath, const std::string& localPath, bool failIfExists);

    // The server's last complete reply, every line of it with its line ends ("550 ...\r\n").
    const std::string& LastResponse() const { return m_lastResponse; }
    // Why the last call failed, in the words of the library or the system; empty after success.
    const std::string& ErrorText() const { return m_error; }

private:
    static std::size_t OnReplyLine(char* data, std::size_t size, std::size_t count, void* self);
    void TakeReplyLine(const std::string& line);

    bool Fail(const std::string& text);
    bool WithoutLineBreaks(const std::vector<std::string>& arguments);
    bool Usable(const std::vector<std::string>& arguments);
    bool ConnectionAlive();
    void Prepare(const std::string& remotePath);
    bool Perform();
    bool RunCommands(const std::vector<std::string>& lines);
    std::string UrlOf(const std::string& remotePath) const;

    std::unique_ptr<CurlEasy> m_curl;
    std::string m_baseUrl;
    std::string m_user;
    std::string m_password;
    bool m_passive = true;
    std::string m_reply;
    std::string m_lastResponse;
    std::string m_error;
};

}  // namespace platform
