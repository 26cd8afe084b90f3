#include "platform/mail/textmail.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/mail/base64.h"

namespace platform {
namespace {

// Bytes of text per encoded word, so that each word stays within 75 characters.
constexpr std::size_t kWordBytes = 45;
// Characters per body line, the limit mail readers expect of base64.
constexpr std::size_t kBodyLineChars = 76;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Header text that any mail reader shows as written, whatever its characters: UTF-8 base64
// encoded words, cut between characters, one per folded line.
std::string EncodedWords(std::string_view text) {
    std::string header;
    while (!text.empty()) {
        std::size_t take = std::min(kWordBytes, text.size());
        while (take < text.size() && take > 0 && IsContinuationByte(text[take])) --take;
        if (take == 0) take = std::min(kWordBytes, text.size());
        if (!header.empty()) header += "\r\n ";
        header += "=?UTF-8?B?" + Base64Encode(text.substr(0, take)) + "?=";
        text.remove_prefix(take);
    }
    return header;
}

// Lines of a text body end in CRLF on the wire, whichever ends the caller used.
std::string WithCrlf(std::string_view text) {
    std::string canonical;
    canonical.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) canonical += '\r';
        canonical += text[i];
    }
    return canonical;
}

std::string Folded(const std::string& base64) {
    std::string lines;
    for (std::size_t at = 0; at < base64.size(); at += kBodyLineChars)
        lines += base64.substr(at, kBodyLineChars) + "\r\n";
    return lines;
}

// The day and month names are English whatever the process locale says.
std::string DateText(std::time_t date) {
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&date, &local);
    const long offset = local.tm_gmtoff / 60;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  kDays[local.tm_wday], local.tm_mday, kMonths[local.tm_mon],
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text.data();
}

}  // namespace

std::string ComposeMessage(const TextMail& mail, std::time_t date) {
    const std::string from = mail.fromName.empty()
                                 ? "<" + mail.fromAddress + ">"
                                 : EncodedWords(mail.fromName) + " <" + mail.fromAddress + ">";
    return "From: " + from + "\r\n" +
           "To: <" + mail.to + ">\r\n" +
           "Subject: " + EncodedWords(mail.subject) + "\r\n" +
           "Date: " + DateText(date) + "\r\n" +
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n" +
           Folded(Base64Encode(WithCrlf(mail.text)));
}

}  // namespace platform
