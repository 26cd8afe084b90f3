// A plain text mail (sender, one recipient, subject, text) and the message it makes.
#pragma once

#include <ctime>
#include <string>

namespace platform {

// Every text in UTF-8.
struct TextMail {
    std::string fromAddress;
    std::string fromName;
    std::string to;
    std::string subject;
    std::string text;
};

// The message as it travels: From, To, Subject, Date and the MIME headers, the name and the
// subject as encoded words, the text as a UTF-8 text/plain body in base64 with CRLF line
// ends. The date is given so that the message is the same for the same input.
std::string ComposeMessage(const TextMail& mail, std::time_t date);

}  // namespace platform
