/*
 * Mails an error text to each receiver through the mail exchangers of the route's domain, off the
 * caller's thread. Send drops a repeat of the last error, stamps the text with the local time and
 * posts a job carrying copies of the mail, receivers and route; Deliver then splits the receivers
 * and SendThroughExchangers tries the exchangers in lookup order.
 */
#include "shell/serverops/errormailer.h"

#include <strings.h>

#include <cstdio>
#include <ctime>

#include "foundation/debuglog.h"
#include "platform/mail/smtpsender.h"

namespace {

std::string TimeStampSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // Gives three spaces and then [YYYY-MM-DD hh:mm:ss] in local time; tm_year counts from 1900
    // and tm_mon from 0, hence the additions.
    std::snprintf(text, sizeof text, "   [%04d-%02d-%02d %02d:%02d:%02d]", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // Only spaces and tabs are dropped; an all-blank address becomes empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Through the exchangers best first: one that cannot be reached gives way to the next, one
// that refuses the logon or the mail ends the attempt.
bool SendThroughExchangers(const platform::TextMail& mail, const MailRoute& route) {
    if (route.domain.empty()) {
        DebugMsg("ERROR - error mail to %s: no mail route", mail.to.c_str());
        return false;
    }
    const auto lookup = platform::LookUpMailExchangers(route.domain, route.nameServer);
    if (!lookup.found) {
        DebugMsg("ERROR - error mail to %s: no mail exchanger of %s, %s", mail.to.c_str(),
                 route.domain.c_str(), lookup.error.c_str());
        return false;
    }
    // An empty exchanger list falls through to false without a log line.
    for (const auto& exchanger : lookup.exchangers) {
        const platform::SmtpServer server{exchanger.host, route.port, route.timeoutMs, route.user,
                                          route.password};
        const auto result = platform::SendTextMail(server, mail);
        if (result.outcome == platform::SmtpOutcome::Sent) return true;
        DebugMsg("ERROR - error mail to %s through %s:%d: %s", mail.to.c_str(),
                 exchanger.host.c_str(), route.port, result.error.c_str());
        // Any outcome but Unreachable, such as a refused logon or mail, stops the walk.
        if (result.outcome != platform::SmtpOutcome::Unreachable) return false;
    }
    return false;
}

}  // namespace

bool CErrorMailer::Send(const std::string& errorText) {
    // A repeat is dropped before anything changes, so both last texts stay as they were.
    if (::strcasecmp(errorText.c_str(), m_lastError.c_str()) == 0) return false;
    m_lastError = errorText;
    m_lastMail = errorText + TimeStampSuffix();
    platform::TextMail mail{m_settings.senderAddress, m_settings.senderName, "", kSubject,
                            m_lastMail};
    // The job captures copies, so a later SetSettings or SetRoute does not change mail already
    // queued.
    m_thread.Post([mail = std::move(mail), receivers = m_settings.receivers, route = m_route] {
        Deliver(mail, receivers, route);
    });
    return true;
}

int CErrorMailer::Deliver(platform::TextMail mail, const std::string& receivers,
                          const MailRoute& route) {
    int result = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = receivers.find(';', start);
        mail.to = Trimmed(receivers.substr(start, end - start));
        // An empty part (a trailing ';') names nobody and costs no mail session.
        if (!mail.to.empty()) result = SendThroughExchangers(mail, route) ? 1 : 0;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}
