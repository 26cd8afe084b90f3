#include "platform/ftp/ftpclient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/curl/curleasy.h"

namespace platform {
namespace {

// How long a silent server may hold a call: a dead host must not stall an upload for ever.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kReplyTimeoutSeconds = 60;
// A transfer that moves less than one byte a second for this long has stalled.
constexpr long kStalledSeconds = 60;

// A reply's first line starts with its three-digit code; 4xx and 5xx are negative.
bool IsNegativeReply(long code) { return code >= 400; }

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string SystemError(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() { Close(); }

bool FtpClient::Connect(const std::string& host, int port, const std::string& user,
                        const std::string& password, bool passive) {
    Close();
    m_lastResponse.clear();
    if (host.empty()) return Fail("no host name given");
    if (port < 1 || port > 65535)
        return Fail("port " + std::to_string(port) + " is not between 1 and 65535");
    if (!WithoutLineBreaks({host, user, password})) return false;
    m_curl = std::make_unique<CurlEasy>();
    if (!m_curl->valid()) {
        const std::string why = m_curl->error();
        m_curl.reset();
        return Fail(why);
    }
    const bool literal6 = host.find(':') != std::string::npos;
    m_baseUrl = "ftp://" + (literal6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
    m_user = user;
    m_password = password;
    m_passive = passive;
    // Logging on is the whole of a transfer without a body on the server's top folder.
    Prepare("");
    m_curl->Set(CURLOPT_NOBODY, 1L);
    if (Perform()) return true;
    m_curl.reset();
    return false;
}

void FtpClient::Close() {
    // Dropping the handle sends QUIT on the connection it holds.
    m_curl.reset();
    m_password.clear();
}

bool FtpClient::Command(const std::string& line) { return RunCommands({line}); }

bool FtpClient::MakeFolder(const std::string& path) { return RunCommands({"MKD " + path}); }

bool FtpClient::RemoveFolder(const std::string& path) { return RunCommands({"RMD " + path}); }

bool FtpClient::ChangeFolder(const std::string& path) { return RunCommands({"CWD " + path}); }

bool FtpClient::Delete(const std::string& path) { return RunCommands({"DELE " + path}); }

bool FtpClient::Rename(const std::string& from, const std::string& to) {
    return RunCommands({"RNFR " + from, "RNTO " + to});
}

bool FtpClient::PutFile(const std::string& localPath, const std::string& remotePath) {
    if (!Usable({remotePath})) return false;
    File file(std::fopen(localPath.c_str(), "rb"));
    struct stat info {};
    if (!file || ::fstat(::fileno(file.get()), &info) != 0)
        return Fail(SystemError("cannot read", localPath));
    Prepare(remotePath);
    m_curl->Set(CURLOPT_UPLOAD, 1L);
    m_curl->Set(CURLOPT_READDATA, file.get());
    m_curl->Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size));
    return Perform();
}

bool FtpClient::GetFile(const std::string& remotePath, const std::string& localPath,
                        bool failIfExists) {
    if (!Usable({remotePath})) return false;
    struct stat existing {};
    if (failIfExists && ::stat(localPath.c_str(), &existing) == 0)
        return Fail("the local file '" + localPath + "' exists already");
    // The download goes to a side file that replaces the local file only when complete.
    const std::string partPath = localPath + ".part";
    File file(std::fopen(partPath.c_str(), "wb"));
    if (!file) return Fail(SystemError("cannot write", partPath));
    Prepare(remotePath);
    m_curl->Set(CURLOPT_WRITEDATA, file.get());
    bool done = Perform();
    if (std::fclose(file.release()) != 0 && done) done = Fail(SystemError("cannot write", partPath));
    if (done && failIfExists && ::renameat2(AT_FDCWD, partPath.c_str(), AT_FDCWD, localPath.c_str(),
                                             RENAME_NOREPLACE) != 0)
        done = Fail(SystemError("cannot create", localPath));
    if (done && !failIfExists && std::rename(partPath.c_str(), localPath.c_str()) != 0)
        done = Fail(SystemError("cannot replace", localPath));
    if (!done) std::remove(partPath.c_str());
    return done;
}

std::size_t FtpClient::OnReplyLine(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<FtpClient*>(self)->TakeReplyLine(std::string(data, size * count));
    return size * count;
}

// A reply is one line "ddd text" or several lines from "ddd-text" to "ddd text". Lines the
// library makes up itself (file size, dates) come between replies and are passed over.
void FtpClient::TakeReplyLine(const std::string& line) {
    const bool coded = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                       std::isdigit(static_cast<unsigned char>(line[1])) &&
                       std::isdigit(static_cast<unsigned char>(line[2]));
    if (m_reply.empty() && !coded) return;
    m_reply += line;
    if (coded && line[3] == ' ') {
        m_lastResponse = std::move(m_reply);
        m_reply.clear();
    }
}

bool FtpClient::Fail(const std::string& text) {
    m_error = text;
    return false;
}

// A line break in an argument would smuggle a second command onto the control connection.
bool FtpClient::WithoutLineBreaks(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (HasLineBreak(argument)) return Fail("a line break in '" + argument + "'");
    return true;
}

bool FtpClient::Usable(const std::vector<std::string>& arguments) {
    if (!WithoutLineBreaks(arguments)) return false;
    if (!m_curl) return Fail("not connected");
    return ConnectionAlive();
}

// The library would quietly log on again after the server dropped the connection, and the
// new connection would start in the top folder instead of the current one: a lost connection
// stays lost until the next Connect. Between commands a sound control connection is silent,
// so anything to read on it (the end of the connection, a farewell reply) means it is gone.
bool FtpClient::ConnectionAlive() {
    curl_socket_t socket = CURL_SOCKET_BAD;
    m_curl->GetInfo(CURLINFO_ACTIVESOCKET, &socket);
    pollfd quiet{socket, POLLIN, 0};
    if (socket != CURL_SOCKET_BAD && ::poll(&quiet, 1, 0) == 0) return true;
    Close();
    return Fail("the connection to the server was lost");
}

void FtpClient::Prepare(const std::string& remotePath) {
    m_error.clear();
    m_reply.clear();
    m_curl->Reset();
    m_curl->Set(CURLOPT_URL, UrlOf(remotePath).c_str());
    m_curl->Set(CURLOPT_USERNAME, m_user.c_str());
    m_curl->Set(CURLOPT_PASSWORD, m_password.c_str());
    // Paths go to the server as they are, so that they start from the folder the server
    // keeps as current, the one ChangeFolder set.
    m_curl->Set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (!m_passive) m_curl->Set(CURLOPT_FTPPORT, "-");
    m_curl->Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    m_curl->Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
    m_curl->Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    m_curl->Set(CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    m_curl->Set(CURLOPT_HEADERFUNCTION, &FtpClient::OnReplyLine);
    m_curl->Set(CURLOPT_HEADERDATA, this);
}

bool FtpClient::Perform() {
    if (m_curl->Perform()) return true;
    return Fail(m_curl->error());
}

// Each command is a transfer without a body on the open connection. A failing command must
// not end the connection (that would lose the current folder), so the library is told to
// carry on (the leading '*') and the reply code decides; the first negative reply stops.
bool FtpClient::RunCommands(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!Usable(lines)) return false;
        Prepare("");
        m_curl->Set(CURLOPT_NOBODY, 1L);
        if (!m_curl->SetList(CURLOPT_QUOTE, "*" + line)) return Fail("out of memory");
        if (!Perform()) return false;
        long code = 0;
        m_curl->GetInfo(CURLINFO_RESPONSE_CODE, &code);
        if (IsNegativeReply(code)) return Fail("the server refused '" + line + "'");
    }
    return true;
}

std::string FtpClient::UrlOf(const std::string& remotePath) const {
    return m_baseUrl + m_curl->Escape(remotePath);
}

}  // namespace platform
