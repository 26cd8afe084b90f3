// Where the error mail goes and how the console logs on there, read from the settings file
// "MailRoute.ini" beside the console (in the current directory, as "Mail.msf").
#pragma once

#include <optional>
#include <string>

#include "platform/mail/mailexchangers.h"

// The mail domain whose exchangers are looked up, and the SMTP logon. No domain: no route.
// The password never reaches a log, the message list or an action record.
struct MailRoute {
    std::string domain;
    // A DNS server to ask for the domain's exchangers instead of the system's.
    std::optional<platform::NameServer> nameServer;
    int port = 25;
    long timeoutMs = 10000;
    std::string user;
    std::string password;
};

// What reading the file found. A broken file gives no route; its problem names the line and
// the setting, never a value.
struct MailRouteRead {
    enum Outcome { kRead, kMissing, kBroken };
    Outcome outcome = kMissing;
    MailRoute route;
    std::string problem;
};

namespace MailRouteFile {

inline constexpr const char* kName = "MailRoute.ini";

// Lines "Setting = value" (settings Domain, NameServer as address:port, Port, TimeoutMs, User,
// Password, in any case; the value runs to the line's end, blanks around it dropped); lines
// starting with ';' and empty lines are ignored. A route needs its Domain.
MailRouteRead Read(const std::string& path);

}  // namespace MailRouteFile
