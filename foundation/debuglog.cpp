#include "foundation/debuglog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include "foundation/wholeappend.h"

namespace {

constexpr std::size_t kMaxMessage = 1023;
constexpr std::size_t kMaxLogName = 259;
constexpr char kFolder[] = "DebugMessage";

std::atomic<std::time_t (*)()> g_clock{nullptr};
std::atomic<void (*)(const std::string&)> g_troubleReport{nullptr};
// Counts the lines of every log name together; wraps from 65535 to 0 by design.
std::atomic<std::uint16_t> g_lineNumber{0};

std::tm BrokenDown(std::time_t t, int utc) {
    std::tm tm{};
    if (utc)
        gmtime_r(&t, &tm);
    else
        localtime_r(&t, &tm);
    return tm;
}

std::string Format(const char* format, const std::tm& tm) {
    std::array<char, 64> text{};
    std::size_t n = std::strftime(text.data(), text.size(), format, &tm);
    return std::string(text.data(), n);
}

// "YYYY-MM-DD HH:MM:SS " of a local time, worked out once per second and thread.
std::string_view LocalStampText(std::time_t now) {
    thread_local std::time_t second = -1;
    thread_local char text[32] = {};
    thread_local std::size_t length = 0;
    if (now != second) {
        const std::tm tm = BrokenDown(now, 0);
        length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &tm);
        second = now;
    }
    return {text, length};
}

// The open files of the daily logs, one per log name. A file stays open while its day lasts
// and while it is where its name says: a line for another day opens the file anew, and so does
// a line after the file was removed (the next line notices: no line goes into a removed file)
// or, within a second, after it was renamed or the current directory changed (lines of that
// second still land in the file they were written to). Asking the open file whether it is still
// linked costs a line far less than looking its path up, and that less than opening it.
class DailyLogFiles {
public:
    // Appends the line whole, under the lock and with a single write while the disk takes it:
    // lines from threads and from other processes never mix. A line the file cannot take whole
    // is taken back, so that the next line does not continue a half one. Answers the line that
    // says so the first time a line is lost, and again only after a line was written since;
    // else empty.
    std::string Append(std::string_view name, std::string_view day, std::string_view line) {
        // Real seconds, whatever clock the lines' stamps come from.
        const std::time_t now = std::time(nullptr);
        std::lock_guard guard(m_lock);
        auto found = m_files.find(name);
        if (found == m_files.end()) found = m_files.emplace(std::string(name), File{}).first;
        File& file = found->second;
        if (file.fd < 0 || file.day != day || !StillLinked(file) || !StillNamed(file, now))
            Reopen(file, name, day, now);
        const int error = file.fd < 0 ? file.openError : AppendWhole(file.fd, line);
        if (error == 0) {
            m_troubleTold = false;
            return {};
        }
        if (m_troubleTold) return {};
        m_troubleTold = true;
        return "ERROR - The debug log " + PathOf(name, day) + " cannot be written (" +
               GetErrorText(static_cast<std::uint32_t>(error), 0) +
               "): its lines are lost until it can be written again.";
    }

private:
    struct File {
        int fd = -1;
        int openError = 0;
        std::string day;
        std::string path;
        dev_t device = 0;
        ino_t inode = 0;
        // The second in which the path last named the file.
        std::time_t named = 0;
    };

    static bool StillLinked(const File& file) {
        struct stat opened {};
        return ::fstat(file.fd, &opened) == 0 && opened.st_nlink > 0;
    }

    static bool StillNamed(File& file, std::time_t now) {
        if (file.named == now) return true;
        struct stat named {};
        if (::stat(file.path.c_str(), &named) != 0 || named.st_dev != file.device ||
            named.st_ino != file.inode)
            return false;
        file.named = now;
        return true;
    }

    static std::string PathOf(std::string_view name, std::string_view day) {
        return std::string(kFolder) + "/" + std::string(name) + "_" + std::string(day) + ".txt";
    }

    static void Reopen(File& file, std::string_view name, std::string_view day, std::time_t now) {
        if (file.fd >= 0) ::close(file.fd);
        file = File{};
        std::error_code ignored;
        std::filesystem::create_directories(kFolder, ignored);
        const std::string path = PathOf(name, day);
        file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file.fd < 0) file.openError = errno;
        struct stat opened {};
        if (file.fd >= 0 && ::fstat(file.fd, &opened) == 0) {
            file.day = day;
            file.path = path;
            file.device = opened.st_dev;
            file.inode = opened.st_ino;
            file.named = now;
        }
    }

    std::mutex m_lock;
    std::map<std::string, File, std::less<>> m_files;
    bool m_troubleTold = false;
};

void ReportTrouble(const std::string& line) {
    if (auto report = g_troubleReport.load()) {
        report(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

DailyLogFiles& LogFiles() {
    // Never destroyed: threads may still log while the process ends.
    static DailyLogFiles& files = *new DailyLogFiles;
    return files;
}

}  // namespace

namespace LogClock {
std::time_t Now() {
    auto now = g_clock.load();
    return now ? now() : std::time(nullptr);
}
void Set(std::time_t (*now)()) { g_clock.store(now); }
}  // namespace LogClock

void DebugLogV(int enabled, const char* logName, const char* format, va_list args) {
    if (!enabled) return;
    // "NNNNNN YYYY-MM-DD HH:MM:SS " and the message, written where the line goes.
    const std::string_view stamp = LocalStampText(LogClock::Now());
    std::array<char, 32 + kMaxMessage + 2> line;
    unsigned number = g_lineNumber.fetch_add(1);
    for (int digit = 5; digit >= 0; --digit, number /= 10)
        line[static_cast<std::size_t>(digit)] = static_cast<char>('0' + number % 10);
    line[6] = ' ';
    std::memcpy(line.data() + 7, stamp.data(), stamp.size());
    const std::size_t prefix = 7 + stamp.size();
    const int message = std::vsnprintf(line.data() + prefix, kMaxMessage + 1, format, args);
    std::size_t length =
        prefix + std::min<std::size_t>(static_cast<std::size_t>(std::max(message, 0)), kMaxMessage);
    line[length++] = '\n';

    std::string_view name = (logName && *logName) ? logName : "Msg";
    const std::string trouble = LogFiles().Append(name.substr(0, kMaxLogName), stamp.substr(0, 10),
                                                  std::string_view(line.data(), length));
    if (!trouble.empty()) ReportTrouble(trouble);
}

void SetDebugLogTroubleReport(void (*report)(const std::string& line)) {
    g_troubleReport.store(report);
}

void DebugLog(int enabled, const char* logName, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugLogV(enabled, logName, format, args);
    va_end(args);
}

void DebugMsg(const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugLogV(1, "Msg", format, args);
    va_end(args);
}

void DebugMsgIf(int enabled, const char* format, ...) {
    va_list args;
    va_start(args, format);
    DebugLogV(enabled, "Msg", format, args);
    va_end(args);
}

std::string GetTimeStampText(int utc) {
    return Format("%Y-%m-%d %H:%M:%S ", BrokenDown(LogClock::Now(), utc));
}

std::string GetFileTimeStampText(int utc) {
    return Format("%Y-%m-%d %p %I%M%S", BrokenDown(LogClock::Now(), utc));
}

std::string GetErrorText(std::uint32_t code, int keepBreaks) {
    int number = code ? static_cast<int>(code) : errno;
    const char* text = strerrordesc_np(number);
    std::string result = text ? std::string(text) : "ErrorCode=" + std::to_string(number);
    if (keepBreaks) result += "\r\n";
    return result;
}
