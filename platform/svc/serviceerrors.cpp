/*
 * Turns the error names that the service client prints into system error codes, and codes back
 * into the system's texts, both by scanning one constant table. ServiceErrorFromName first tries a
 * literal "DOS code 0x" hexadecimal code, then the table's names, and otherwise falls back to
 * kUnexpectedNetError; ServiceErrorText looks codes up the other way and writes an unknown one out
 * as a number.
 */
#include "platform/svc/serviceerrors.h"

#include <array>
#include <charconv>

namespace platform {
namespace {

// One row of the table: the name as the client prints it, the system error code it stands for, and
// that code's text.
struct KnownError {
    std::string_view name;
    std::uint32_t code;
    std::string_view text;
};

// The client names service manager errors WERR_* and connection and logon errors NT_STATUS_*;
// both become the system error code a caller on the service manager's own system would get.
constexpr std::array kKnownErrors{
    KnownError{"WERR_FILE_NOT_FOUND", 2, "The system cannot find the file specified."},
    KnownError{"WERR_ACCESS_DENIED", 5, "Access is denied."},
    KnownError{"NT_STATUS_ACCESS_DENIED", 5, "Access is denied."},
    KnownError{"WERR_INVALID_HANDLE", 6, "The handle is invalid."},
    KnownError{"NT_STATUS_BAD_NETWORK_PATH", 53, "The network path was not found."},
    KnownError{"NT_STATUS_OBJECT_NAME_NOT_FOUND", 53, "The network path was not found."},
    KnownError{"NT_STATUS_UNEXPECTED_NETWORK_ERROR", 59, "An unexpected network error occurred."},
    KnownError{"NT_STATUS_BAD_NETWORK_NAME", 67, "The network name cannot be found."},
    KnownError{"NT_STATUS_WRONG_PASSWORD", 86, "The specified network password is not correct."},
    KnownError{"WERR_INVALID_PARAMETER", 87, "The parameter is incorrect."},
    KnownError{"NT_STATUS_IO_TIMEOUT", 121, "The semaphore timeout period has expired."},
    KnownError{"WERR_INVALID_NAME", 123,
               "The filename, directory name, or volume label syntax is incorrect."},
    KnownError{"WERR_WAIT_TIMEOUT", 258, "The wait operation timed out."},
    KnownError{"WERR_DEPENDENT_SERVICES_RUNNING", 1051,
               "A stop control has been sent to a service that other running services are "
               "dependent on."},
    KnownError{"WERR_INVALID_SERVICE_CONTROL", 1052,
               "The requested control is not valid for this service."},
    KnownError{"WERR_SERVICE_REQUEST_TIMEOUT", 1053,
               "The service did not respond to the start or control request in a timely "
               "fashion."},
    KnownError{"WERR_SERVICE_DATABASE_LOCKED", 1055, "The service database is locked."},
    KnownError{"WERR_SERVICE_ALREADY_RUNNING", 1056,
               "An instance of the service is already running."},
    KnownError{"WERR_SERVICE_DISABLED", 1058,
               "The service cannot be started, either because it is disabled or because it has "
               "no enabled devices associated with it."},
    KnownError{"WERR_SERVICE_DOES_NOT_EXIST", 1060,
               "The specified service does not exist as an installed service."},
    KnownError{"WERR_SERVICE_CANNOT_ACCEPT_CTRL", 1061,
               "The service cannot accept control messages at this time."},
    KnownError{"WERR_SERVICE_NOT_ACTIVE", 1062, "The service has not been started."},
    KnownError{"WERR_SERVICE_DEPENDENCY_FAIL", 1068,
               "The dependency service or group failed to start."},
    KnownError{"WERR_SERVICE_LOGON_FAILED", 1069,
               "The service did not start due to a logon failure."},
    KnownError{"WERR_SERVICE_MARKED_FOR_DELETE", 1072,
               "The specified service has been marked for deletion."},
    KnownError{"NT_STATUS_CONNECTION_REFUSED", 1225,
               "The remote computer refused the network connection."},
    KnownError{"NT_STATUS_NETWORK_UNREACHABLE", 1231, "The network location cannot be reached."},
    KnownError{"NT_STATUS_HOST_UNREACHABLE", 1232, "The network location cannot be reached."},
    KnownError{"NT_STATUS_LOGON_FAILURE", 1326, "The user name or password is incorrect."},
    KnownError{"NT_STATUS_NO_SUCH_USER", 1326, "The user name or password is incorrect."},
    KnownError{"NT_STATUS_PASSWORD_EXPIRED", 1330, "The password for this account has expired."},
    KnownError{"NT_STATUS_ACCOUNT_DISABLED", 1331,
               "This user can't sign in because this account is currently disabled."},
    KnownError{"NT_STATUS_ACCOUNT_LOCKED_OUT", 1909,
               "The referenced account is currently locked out and may not be logged on to."},
};

// Only the hexadecimal digits after this prefix are parsed; the "0x" is part of the prefix itself.
constexpr std::string_view kDosCodePrefix = "DOS code 0x";

}  // namespace

std::uint32_t ServiceErrorFromName(std::string_view name) {
    // For example "DOS code 0x5" gives 5; a trailing non-hex character, an empty or overflowing
    // number, or a code of 0 fails the test below and falls through to the table, where no name
    // starts this way, so the answer is kUnexpectedNetError.
    if (name.starts_with(kDosCodePrefix)) {
        std::string_view digits = name.substr(kDosCodePrefix.size());
        std::uint32_t code = 0;
        auto [end, failure] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
        if (failure == std::errc() && end == digits.data() + digits.size() && code != 0)
            return code;
    }
    // Several names share a code: NT_STATUS_LOGON_FAILURE and NT_STATUS_NO_SUCH_USER both give
    // 1326, so callers cannot tell them apart afterwards.
    for (const KnownError& known : kKnownErrors)
        if (known.name == name) return known.code;
    // An empty name, as ErrorName gives for a line with no error part, also ends here.
    return ServiceError::kUnexpectedNetError;
}

// The first row with the code gives the text; rows sharing a code carry the same text, so row
// order does not change the answer. A code outside the table gives, for example, "ErrorCode=1234".
std::string ServiceErrorText(std::uint32_t code) {
    for (const KnownError& known : kKnownErrors)
        if (known.code == code) return std::string(known.text);
    return "ErrorCode=" + std::to_string(code);
}

}  // namespace platform
