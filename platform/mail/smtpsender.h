// Sends a text mail to one mail server over SMTP, logging on first when given a user.
#pragma once

#include <string>

#include "platform/mail/textmail.h"

namespace platform {

struct SmtpServer {
    std::string host;
    int port = 25;
    // Limit for the connection and for each reply of the server.
    long timeoutMs = 10000;
    // AUTH LOGIN with these when the user is not empty.
    std::string user;
    std::string password;
};

enum class SmtpOutcome {
    Sent,
    // No greeting from the server: nobody listens, it timed out or it refused to talk. The
    // next mail server may do better.
    Unreachable,
    // The server talked but refused the logon.
    LogonRefused,
    // Anything else: a refused sender or recipient, a broken connection, bad input.
    Failed,
};

struct SmtpResult {
    SmtpOutcome outcome = SmtpOutcome::Failed;
    // The library's words for what went wrong; never holds the password.
    std::string error;
};

SmtpResult SendTextMail(const SmtpServer& server, const TextMail& mail);

}  // namespace platform
