// The five mail settings of the error mail and their file "Mail.msf": each text a length prefix
// and its bytes in the game's code page.
#pragma once

#include <array>
#include <optional>
#include <string>

struct MailSettings {
    std::string senderAddress;
    std::string senderName;
    // Addresses separated by ';'.
    std::string receivers;
    std::string subject;
    std::string text;

    // Longest texts, in characters, in the order of the fields above.
    static constexpr std::array<int, 5> kMaxChars = {60, 60, 300, 75, 512};

    bool operator==(const MailSettings&) const = default;
};

namespace MailSettingsFile {

inline constexpr const char* kName = "Mail.msf";

// The settings of the file; nothing when it is missing or unreadable (a debug line says why).
std::optional<MailSettings> Read(const std::string& path);
// Creates or replaces the file. False, with the file as it was, when a text has a character
// the game's code page cannot hold or the file cannot be written.
bool Write(const std::string& path, const MailSettings& settings);

}  // namespace MailSettingsFile
