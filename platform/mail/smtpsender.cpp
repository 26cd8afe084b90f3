/*
 * Sends one composed message through a libcurl easy handle. The message text is built once and
 * handed to the library piece by piece by the read callback, and the library's result code is
 * mapped onto the caller's outcomes. An empty recipient and addresses with line breaks are refused
 * before any connection is made.
 */
#include "platform/mail/smtpsender.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/curl/curleasy.h"

namespace platform {
namespace {

struct MessageReader {
    std::string_view left;

    // Read callback: copies at most size*count bytes of what is left and moves past them;
    // returning 0 once the view is empty tells the library the message has ended.
    static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self) {
        auto& reader = *static_cast<MessageReader*>(self);
        const std::size_t taken = std::min(size * count, reader.left.size());
        std::memcpy(buffer, reader.left.data(), taken);
        reader.left.remove_prefix(taken);
        return taken;
    }
};

// Only failures before a conversation starts count as Unreachable; any code not listed falls to
// Failed.
SmtpOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return SmtpOutcome::Sent;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_WEIRD_SERVER_REPLY:  // a greeting other than 220
        case CURLE_REMOTE_ACCESS_DENIED:  // the greeting of ours refused
            return SmtpOutcome::Unreachable;
        case CURLE_LOGIN_DENIED: return SmtpOutcome::LogonRefused;
        default: return SmtpOutcome::Failed;
    }
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

SmtpResult SendTextMail(const SmtpServer& server, const TextMail& mail) {
    if (mail.to.empty()) return {SmtpOutcome::Failed, "no recipient"};
    // A line break in an address would end the command it goes in and start another.
    for (const std::string* address : {&mail.fromAddress, &mail.to, &server.host})
        if (HasLineBreak(*address)) return {SmtpOutcome::Failed, "a line break in an address"};
    const std::string message = ComposeMessage(mail, std::time(nullptr));
    // The reader only views the message, so the message must stay alive until Perform returns.
    MessageReader reader{message};
    CurlEasy curl;
    if (!curl.valid()) return {SmtpOutcome::Failed, curl.error()};
    if (!curl.SetList(CURLOPT_MAIL_RCPT, "<" + mail.to + ">"))
        return {SmtpOutcome::Failed, "out of memory"};
    // Without a path in the address the library greets with this machine's own name.
    const std::string url = "smtp://" + server.host + ":" + std::to_string(server.port);
    curl.Set(CURLOPT_URL, url.c_str());
    curl.Set(CURLOPT_MAIL_FROM, ("<" + mail.fromAddress + ">").c_str());
    curl.Set(CURLOPT_UPLOAD, 1L);
    curl.Set(CURLOPT_READFUNCTION, &MessageReader::Read);
    curl.Set(CURLOPT_READDATA, &reader);
    curl.Set(CURLOPT_CONNECTTIMEOUT_MS, server.timeoutMs);
    // Whole seconds, rounded up and at least 1: 1500 ms gives 2 s, and 0 ms gives 1 s.
    curl.Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (server.timeoutMs + 999) / 1000));
    if (!server.user.empty()) {
        curl.Set(CURLOPT_USERNAME, server.user.c_str());
        curl.Set(CURLOPT_PASSWORD, server.password.c_str());
        curl.Set(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    if (curl.Perform()) return {SmtpOutcome::Sent, {}};
    return {OutcomeOf(curl.code()), curl.error()};
}

}  // namespace platform
