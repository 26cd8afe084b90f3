#include "foundation/debuglog.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t kMaxMessage = 1023;
constexpr std::size_t kMaxLogName = 259;

std::atomic<std::time_t (*)()> g_clock{nullptr};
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

void AppendToFile(const std::filesystem::path& path, const std::string& line) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // One write of the whole line: lines from several threads never mix.
    ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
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
    std::array<char, kMaxMessage + 1> message{};
    std::vsnprintf(message.data(), message.size(), format, args);

    std::time_t now = LogClock::Now();
    std::array<char, kMaxMessage + 64> line{};
    int length = std::snprintf(line.data(), line.size(), "%06u %s%s\n",
                               unsigned{g_lineNumber.fetch_add(1)},
                               Format("%Y-%m-%d %H:%M:%S ", BrokenDown(now, 0)).c_str(),
                               message.data());

    std::string name = (logName && *logName) ? logName : "Msg";
    name.resize(std::min(name.size(), kMaxLogName));
    auto file = std::filesystem::path("DebugMessage") /
                (name + "_" + Format("%Y-%m-%d", BrokenDown(now, 0)) + ".txt");
    AppendToFile(file, std::string(line.data(), static_cast<std::size_t>(length)));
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
