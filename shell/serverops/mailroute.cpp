/*
 * Reads the mail route from a line-based settings file: each line is trimmed, its name is matched
 * without regard to case against a table of settings, and that setting's reader parses the value
 * into the route. The first bad line ends the read with a problem text and an empty route; a file
 * that cannot be opened gives kMissing with an empty route.
 */
#include "shell/serverops/mailroute.h"

#include <arpa/inet.h>
#include <strings.h>

#include <charconv>
#include <fstream>
#include <string_view>

namespace {

// '\r' counts as a blank, so the lines of a CRLF file trim cleanly.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

template <class Number>
bool ReadNumber(std::string_view text, Number& out, Number lowest, Number highest) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number and lie within [lowest, highest]; out is left as it was
    // otherwise. For a port, "25" reads while "25x" and "0" do not.
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return false;
    out = value;
    return true;
}

// "address:port" with a dotted IPv4 address.
bool ReadNameServer(std::string_view text, std::optional<platform::NameServer>& out) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    platform::NameServer server{std::string(text.substr(0, colon))};
    in_addr address{};
    if (inet_pton(AF_INET, server.address.c_str(), &address) != 1 ||
        !ReadNumber<std::uint16_t>(text.substr(colon + 1), server.port, 1, 65535))
        return false;
    // The optional is set only when both parts read.
    out = std::move(server);
    return true;
}

struct Setting {
    const char* name;
    const char* expected;  // what a value that cannot be read should have been
    bool (*read)(std::string_view value, MailRoute& route);
};

const Setting kSettings[] = {
    {"Domain", "a domain name",
     [](std::string_view v, MailRoute& r) { return !(r.domain = v).empty(); }},
    {"NameServer", "an IPv4 address and a port (127.0.0.1:53)",
     [](std::string_view v, MailRoute& r) { return ReadNameServer(v, r.nameServer); }},
    {"Port", "a port number",
     [](std::string_view v, MailRoute& r) { return ReadNumber(v, r.port, 1, 65535); }},
    {"TimeoutMs", "a number of milliseconds (1 to 600000)",
     [](std::string_view v, MailRoute& r) { return ReadNumber(v, r.timeoutMs, 1L, 600000L); }},
    {"User", "a user name", [](std::string_view v, MailRoute& r) { return !(r.user = v).empty(); }},
    {"Password", "a password",
     [](std::string_view v, MailRoute& r) { return !(r.password = v).empty(); }},
};

const Setting* FindSetting(std::string_view name) {
    for (const Setting& setting : kSettings)
        if (name.size() == std::string_view(setting.name).size() &&
            ::strncasecmp(name.data(), setting.name, name.size()) == 0)
            return &setting;
    return nullptr;
}

}  // namespace

namespace MailRouteFile {

MailRouteRead Read(const std::string& path) {
    MailRouteRead read;
    std::ifstream in(path);
    if (!in) return read;
    auto broken = [&](const std::string& why) {
        read.outcome = MailRouteRead::kBroken;
        read.route = {};
        read.problem = path + ": " + why;
        return read;
    };
    std::string line;
    // number counts every line, skipped ones included, so a problem names the file's own line.
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == ';') continue;
        const std::string at = "line " + std::to_string(number) + ": ";
        const std::size_t equals = text.find('=');
        // The line's words are not repeated: a line that lost its '=' may be a password.
        if (equals == std::string_view::npos) return broken(at + "not \"Setting = value\"");
        const Setting* setting = FindSetting(Trimmed(text.substr(0, equals)));
        if (!setting) return broken(at + "no setting of that name");
        // A setting given twice keeps its last value, since each read assigns.
        if (!setting->read(Trimmed(text.substr(equals + 1)), read.route))
            return broken(at + setting->name + " is not " + setting->expected);
    }
    // Domain is checked only after the whole file is read, so it may appear on any line.
    if (read.route.domain.empty()) return broken("no Domain, the mail domain of the route");
    read.outcome = MailRouteRead::kRead;
    return read;
}

}  // namespace MailRouteFile
