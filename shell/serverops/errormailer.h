// Mails a server error to the people on duty: one message per receiver, through the first
// mail exchanger of the mail domain that answers, on a thread of its own.
#pragma once

#include <string>

#include "foundation/jobthread.h"
#include "platform/mail/textmail.h"
#include "shell/serverops/mailroute.h"
#include "shell/serverops/mailsettings.h"

class CErrorMailer {
public:
    static constexpr const char* kSubject = "서버로부터의 에러메세지";

    void SetSettings(const MailSettings& settings) { m_settings = settings; }
    const MailSettings& Settings() const { return m_settings; }
    void SetRoute(MailRoute route) { m_route = std::move(route); }

    // Hands the error to the mail thread unless it is the error mailed last (compared without
    // regard to case); true when it did.
    bool Send(const std::string& errorText);
    const std::string& LastErrorText() const { return m_lastError; }
    // The last error text with its time stamp, as it was mailed.
    const std::string& LastMailText() const { return m_lastMail; }
    // Waits until the mail thread has sent everything handed to it.
    void WaitUntilSent() { m_thread.WaitUntilIdle(); }

    // Sends mail to each non-empty address of the ';'-separated receivers in turn; 1 when the
    // last one tried was sent, 0 otherwise (and when there was none).
    static int Deliver(platform::TextMail mail, const std::string& receivers,
                       const MailRoute& route);

private:
    MailSettings m_settings;
    MailRoute m_route;
    std::string m_lastError;
    std::string m_lastMail;
    JobThread m_thread;
};
