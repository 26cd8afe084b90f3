/*
 * Wraps the platform's remote service calls. Each operation answers 1 with a state, or 0 through
 * Fail, which puts the error code in state and LastError and writes a debug-log line. Start and
 * Stop also count a refused request as success when a fresh query finds the service already in the
 * wanted state. ConnectShare only records its error and does not go through Fail.
 */
#include "foundation/servicecontrol.h"

#include "foundation/debuglog.h"
#include "platform/svc/remoteservice.h"
#include "platform/svc/serviceerrors.h"

namespace {

using Outcome = platform::ServiceReply::Outcome;

// The state a fresh query reads, or `fallback` when the query answers none.
int QueriedState(const std::string& host, const std::string& service, int fallback) {
    platform::ServiceReply query = platform::RemoteService::Status(host, service);
    // A reply whose state is 0 counts as having no answer.
    return query.outcome == Outcome::Done && query.state != 0 ? query.state : fallback;
}

}  // namespace

int CServiceControl::QueryState(int& state, const std::string& host, const std::string& service) {
    platform::ServiceReply reply = platform::RemoteService::Status(host, service);
    if (reply.outcome != Outcome::Done || reply.state == 0) {
        std::uint32_t error =
            reply.error ? reply.error : platform::ServiceError::kUnexpectedNetError;
        return Fail(state, "query", host, service, error, reply.detail);
    }
    state = reply.state;
    return 1;
}

int CServiceControl::Start(int& state, const std::string& host, const std::string& service) {
    platform::ServiceReply reply = platform::RemoteService::Start(host, service);
    if (reply.outcome == Outcome::Done) {
        // The start was accepted; a service not yet seen running is read again.
        state = reply.state ? reply.state : QueriedState(host, service, kStartPending);
        return 1;
    }
    // Example: a start refused while a query reads 4 (running) answers 1 with state 4.
    if (reply.outcome == Outcome::Refused && QueriedState(host, service, 0) == kRunning) {
        state = kRunning;
        return 1;
    }
    return Fail(state, "start", host, service, reply.error, reply.detail);
}

int CServiceControl::Stop(int& state, const std::string& host, const std::string& service) {
    platform::ServiceReply reply = platform::RemoteService::Stop(host, service);
    if (reply.outcome == Outcome::Done) {
        // Example: an accepted stop with no state and an unanswered query gives kStopPending, 3.
        state = reply.state ? reply.state : QueriedState(host, service, kStopPending);
        return 1;
    }
    // Example: a stop refused while a query reads 1 (stopped) answers 1 with state 1.
    if (reply.outcome == Outcome::Refused && QueriedState(host, service, 0) == kStopped) {
        state = kStopped;
        return 1;
    }
    return Fail(state, "stop", host, service, reply.error, reply.detail);
}

bool CServiceControl::ConnectShare(const std::string& user, const std::string& password,
                                   const std::string& host) {
    platform::ServiceReply reply = platform::RemoteService::LogOn(host, user, password);
    // Any outcome other than Failed, a refused logon included, counts as logged on.
    if (reply.outcome != Outcome::Failed) {
        m_lastError = 0;
        return true;
    }
    m_lastError = reply.error;
    DebugMsg("ServiceControl logon %s@%s failed: %u %s (%s)", user.c_str(), host.c_str(),
             reply.error, ErrorText(reply.error).c_str(), reply.detail.c_str());
    return false;
}

std::string CServiceControl::ErrorText(std::uint32_t code) {
    return platform::ServiceErrorText(code);
}

int CServiceControl::Fail(int& state, const char* operation, const std::string& host,
                          const std::string& service, std::uint32_t error,
                          const std::string& detail) {
    m_lastError = error;
    // State then holds an error code, not a service state, so callers must tell the two cases
    // apart by the return value.
    state = static_cast<int>(error);
    DebugMsg("ServiceControl %s %s on %s failed: %u %s (%s)", operation, service.c_str(),
             host.c_str(), error, ErrorText(error).c_str(), detail.c_str());
    return 0;
}
