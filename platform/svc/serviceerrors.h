// The system error codes that remote service control reports, read from the names the service
// client prints, with the system's texts for them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

namespace ServiceError {
constexpr std::uint32_t kFileNotFound = 2;
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kBadNetPath = 53;
constexpr std::uint32_t kUnexpectedNetError = 59;
constexpr std::uint32_t kInvalidName = 123;
constexpr std::uint32_t kWaitTimeout = 258;
constexpr std::uint32_t kServiceAlreadyRunning = 1056;
constexpr std::uint32_t kServiceDoesNotExist = 1060;
constexpr std::uint32_t kServiceNotActive = 1062;
constexpr std::uint32_t kLogonFailure = 1326;
}  // namespace ServiceError

// The code of an error name as the client prints it: "WERR_SERVICE_DOES_NOT_EXIST",
// "NT_STATUS_LOGON_FAILURE", "DOS code 0x0000eadb". A name it does not know gives
// kUnexpectedNetError.
std::uint32_t ServiceErrorFromName(std::string_view name);

// The system's text for a code of this table; "ErrorCode=<n>" for any other code.
std::string ServiceErrorText(std::uint32_t code);

}  // namespace platform
