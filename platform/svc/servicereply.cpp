/*
 * Reads one run of the service client's output line by line and turns the first line that reports
 * a result into a ServiceReply. Parse strips carriage returns and hands each line to ReadLine,
 * which tries the failure prefixes, the start messages, the missing-server message and then the
 * "<name> service is <state>." form, in that order; ErrorName and StateFromText pull the error
 * name and the state number out of a line. When no line decides, the exit code does.
 */
#include "platform/svc/servicereply.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

#include "platform/svc/serviceerrors.h"

namespace platform {
namespace {

using Outcome = ServiceReply::Outcome;

// Indexed by state number; StateFromText begins its search at 1, so the first slot only keeps the
// indices aligned.
constexpr std::array<std::string_view, 8> kStateTexts{
    "",        "stopped",        "start pending", "stop pending",
    "running", "resume pending", "pause pending", "paused"};
constexpr int kRunning = 4;

// A line that reports a failure: how it starts, and what a failure there means.
struct FailureLine {
    std::string_view start;
    Outcome outcome;
};

// "Query status request failed." is also what the client prints when a start is refused.
constexpr std::array kFailureLines{
    FailureLine{"Connection failed: ", Outcome::Failed},
    FailureLine{"Failed to open Service Control Manager.", Outcome::Failed},
    FailureLine{"Failed to open service.", Outcome::Failed},
    FailureLine{"Query status request failed.", Outcome::Refused},
    FailureLine{"Query config request failed.", Outcome::Refused},
    FailureLine{"Control service request failed.", Outcome::Refused},
    FailureLine{"Failed to enumerate services.", Outcome::Refused},
};

constexpr std::string_view kServiceIs = " service is ";
constexpr std::string_view kUnknownState = "Unknown State [";
constexpr std::string_view kStarted = "Successfully started service: ";
constexpr std::string_view kNotStarted = "Failed to start service: ";
constexpr std::string_view kNoServer = "Unable to find a suitable server";
constexpr std::string_view kNoError = "WERR_OK";

ServiceReply Reply(Outcome outcome, int state, std::uint32_t error, std::string_view line) {
    return ServiceReply{outcome, state, error, std::string(line)};
}

// The error name at the end of a line: inside the last brackets, or after the last ": ".
std::string_view ErrorName(std::string_view line) {
    // For "Failed to open service. [WERR_ACCESS_DENIED]", open is the index of '[' and the length
    // size - open - 2 stops just before the closing ']', giving WERR_ACCESS_DENIED.
    if (line.ends_with(']')) {
        auto open = line.rfind('[');
        if (open != std::string_view::npos) return line.substr(open + 1, line.size() - open - 2);
    }
    auto colon = line.rfind(": ");
    // A line with no ": " gives an empty name, which ServiceErrorFromName answers with
    // kUnexpectedNetError.
    return colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 2);
}

// "running" gives 4; "Unknown State [9]" gives 9; anything else 0.
int StateFromText(std::string_view text) {
    for (std::size_t state = 1; state < kStateTexts.size(); ++state)
        if (text == kStateTexts[state]) return static_cast<int>(state);
    if (text.starts_with(kUnknownState) && text.ends_with(']')) {
        std::string_view digits = text.substr(kUnknownState.size());
        digits.remove_suffix(1);
        int state = 0;
        auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), state);
        if (failure == std::errc() && end == digits.data() + digits.size()) return state;
    }
    return 0;
}

// The reply one line gives, or nothing when the line reports no result.
bool ReadLine(std::string_view line, ServiceReply& reply) {
    // Failure prefixes are tried first, so a failure line is never read as a state line further
    // down.
    for (const FailureLine& failure : kFailureLines) {
        if (line.starts_with(failure.start)) {
            reply = Reply(failure.outcome, 0, ServiceErrorFromName(ErrorName(line)), line);
            return true;
        }
    }
    if (line.starts_with(kNotStarted)) {
        // The client says so when a start was accepted but the service is not running yet.
        std::string_view name = ErrorName(line);
        // Any name other than WERR_OK makes it a refusal carrying that name's code.
        reply = name == kNoError ? Reply(Outcome::Done, 0, 0, line)
                                 : Reply(Outcome::Refused, 0, ServiceErrorFromName(name), line);
        return true;
    }
    if (line.starts_with(kStarted)) {
        reply = Reply(Outcome::Done, kRunning, 0, line);
        return true;
    }
    if (line.starts_with(kNoServer)) {
        reply = Reply(Outcome::Failed, 0, ServiceError::kBadNetPath, line);
        return true;
    }
    auto at = line.rfind(kServiceIs);
    // For "Spooler service is running." the text after " service is " is "running." and, with the
    // period removed, gives state 4.
    if (at != std::string_view::npos && line.ends_with('.')) {
        std::string_view text = line.substr(at + kServiceIs.size());
        text.remove_suffix(1);
        int state = StateFromText(text);
        // A line of this form that names no known state is not a result, and Parse goes on to the
        // next line.
        if (state == 0) return false;
        reply = Reply(Outcome::Done, state, 0, line);
        return true;
    }
    return false;
}

bool IsNoise(std::string_view line) {
    return line.empty() || line.find_first_not_of('.') == std::string_view::npos;
}

}  // namespace

ServiceReply ServiceReply::Parse(const std::string& output, int exitCode) {
    std::istringstream lines(output);
    std::string line;
    std::string firstLine;
    ServiceReply reply;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ReadLine(line, reply)) return reply;
        // The first line that is neither empty nor only progress dots becomes the detail when no
        // line decides.
        if (firstLine.empty() && !IsNoise(line)) firstLine = line;
    }
    // RunChild leaves exitCode at -1 for a killed or signalled client, so such a run without a
    // result line counts as Failed.
    if (exitCode == 0) return Reply(Outcome::Done, 0, 0, firstLine);
    return Reply(Outcome::Failed, 0, ServiceError::kUnexpectedNetError, firstLine);
}

}  // namespace platform
