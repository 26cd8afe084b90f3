/*
 * Runs the SMB client's service commands for one host and service and turns their output into a
 * ServiceReply. LogOn, Status, Start and Stop all go through Run, which checks the names, builds
 * the client's arguments and environment, runs it with RunChild under kClientLimit and hands the
 * output to ServiceReply::Parse. Accounts that LogOn proved are kept in g_logons, a mutex-guarded
 * map shared by every request, and the port from SetPort in g_port; both are read afresh on each
 * request.
 */
#include "platform/svc/remoteservice.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/svc/childprocess.h"
#include "platform/svc/serviceerrors.h"

namespace platform::RemoteService {
namespace {

struct Account {
    std::string user;
    std::string password;
};

// The session's host logons: what the console logged on with, by host name as written.
class LogonTable {
public:
    // A second logon to the same host name replaces the first; names are compared exactly, so
    // "SRV" and "srv" are kept as two entries.
    void Remember(const std::string& host, Account account) {
        std::lock_guard lock(m_mutex);
        m_accounts[host] = std::move(account);
    }
    // Returns a copy, so the caller holds the account after the lock is released.
    std::optional<Account> Find(const std::string& host) {
        std::lock_guard lock(m_mutex);
        auto found = m_accounts.find(host);
        if (found == m_accounts.end()) return std::nullopt;
        return found->second;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_accounts.clear();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;
};

LogonTable g_logons;
std::atomic<int> g_port{0};

// Beyond its own network time-outs the client is never waited for longer than this.
constexpr std::chrono::seconds kClientLimit{90};
// Variables through which the client would pick up an account of the console's own user.
constexpr std::array<std::string_view, 5> kAccountVariables{
    "USER=", "LOGNAME=", "PASSWD=", "PASSWD_FD=", "PASSWD_FILE="};

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

// Copies the process environment without LC_ALL and the account variables, then adds LC_ALL=C, and
// USER and PASSWD only when an account is given; without one the client sees no user name from the
// console at all.
std::vector<std::string> ClientEnvironment(const std::optional<Account>& account) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view variable(*entry);
        bool dropped =
            variable.starts_with("LC_ALL=") ||
            std::any_of(kAccountVariables.begin(), kAccountVariables.end(),
                        [&](std::string_view name) { return variable.starts_with(name); });
        if (!dropped) environment.emplace_back(variable);
    }
    environment.emplace_back("LC_ALL=C");
    if (account) {
        environment.push_back("USER=" + account->user);
        environment.push_back("PASSWD=" + account->password);
    }
    return environment;
}

ServiceReply Run(const std::string& verb, const std::string& host, const std::string& service,
                 const std::optional<Account>& account) {
    // Names are checked before anything is started; only the list verb may go without a service.
    if (host.empty() || HasControlCharacter(host) || HasControlCharacter(service) ||
        (verb != "list" && service.empty()))
        return ServiceReply{ServiceReply::Outcome::Failed, 0, ServiceError::kInvalidName,
                            "invalid host or service name"};
    // For example, Start("srv", "Spooler") with port 4450 and a logon gives: net rpc service start
    // --server=srv --port=4450 -- Spooler.
    std::vector<std::string> argv{"net", "rpc", "service", verb, "--server=" + host};
    if (int port = g_port.load(); port != 0) argv.push_back("--port=" + std::to_string(port));
    // Without an account, or with an empty password, the client would otherwise ask for one.
    if (!account || account->password.empty()) argv.push_back("--no-pass");
    // After "--" a service name that begins with "-" stays a name.
    argv.push_back("--");
    if (!service.empty()) argv.push_back(service);

    ChildResult child = RunChild(argv, ClientEnvironment(account), kClientLimit);
    // A client that cannot be started answers kFileNotFound with its errno number in the detail;
    // one that runs past kClientLimit answers kWaitTimeout.
    if (child.spawnError != 0)
        return ServiceReply{ServiceReply::Outcome::Failed, 0, ServiceError::kFileNotFound,
                            "cannot run net: " + std::to_string(child.spawnError)};
    if (child.timedOut)
        return ServiceReply{ServiceReply::Outcome::Failed, 0, ServiceError::kWaitTimeout,
                            "net did not finish"};
    return ServiceReply::Parse(child.output, child.exitCode);
}

}  // namespace

ServiceReply LogOn(const std::string& host, const std::string& user, const std::string& password) {
    Account account{user, password};
    // Listing the services proves that the host's service manager takes the account.
    ServiceReply reply = Run("list", host, "", account);
    // A Refused reply keeps the account as well; only a Failed one, which covers an unreachable
    // host or a rejected logon, leaves the table as it was.
    if (reply.outcome != ServiceReply::Outcome::Failed) g_logons.Remember(host, account);
    return reply;
}

ServiceReply Status(const std::string& host, const std::string& service) {
    // A host without a logon gets nullopt here, so Run adds --no-pass and no account variables.
    return Run("status", host, service, g_logons.Find(host));
}

ServiceReply Start(const std::string& host, const std::string& service) {
    return Run("start", host, service, g_logons.Find(host));
}

ServiceReply Stop(const std::string& host, const std::string& service) {
    return Run("stop", host, service, g_logons.Find(host));
}

void SetPort(int port) { g_port.store(port); }

void ForgetLogons() { g_logons.Clear(); }

}  // namespace platform::RemoteService
