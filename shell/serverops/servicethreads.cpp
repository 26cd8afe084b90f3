/*
 * Checks, starts or stops the listed servers' services, one detached thread per job. Launch counts
 * each thread in m_alive and in m_running for its kind, and the destructor pumps the UI until
 * m_alive reaches 0. Check queries once. Change starts or stops the service, then polls until it
 * reaches the goal, fails, or runs out of rounds. Results go to the list row through SendToUi and
 * to the message list, and only when job.log is set.
 */
#include "shell/serverops/servicethreads.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>

#include "foundation/debuglog.h"
#include "foundation/msglist.h"
#include "foundation/servicecontrol.h"
#include "platform/ui/uithread.h"

namespace service {

namespace {

// 200 rounds of 20 ms: Change polls for up to about 4 s, and Launch waits at most 4000 ms for its
// thread to start.
constexpr int kRounds = 200;
constexpr int kRoundMs = 20;

// Indexed by code minus 1, so code 4 gives "RUNNING".
const char* const kStateTexts[] = {"STOPPED",          "START_PENDING", "STOP_PENDING", "RUNNING",
                                   "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED"};

std::string ErrorHead(int error) { return TimeText() + "ERROR(" + std::to_string(error) + ")"; }

}  // namespace

void Query(const SERVER_INFO& server, int& code, int& error) {
    int state = 0;
    CServiceControl control;
    // A failed query leaves the error in state, so code becomes kError and error takes that value.
    const bool done = control.QueryState(state, server.ip, server.serviceName) != 0;
    code = done ? state : kError;
    error = done ? 0 : state;
}

std::string CheckLine(int code, int error, const std::string& serverName) {
    if (code == kError)
        return ErrorHead(error) + " - " + serverName + " " + CServiceControl::ErrorText(error);
    // Check lines put the state before the server name; change lines put it before the service
    // name.
    return TimeText() + LogText(code) + " - " + serverName;
}

std::string ChangeLine(int code, int error, const std::string& serviceName) {
    if (code == kError)
        return ErrorHead(error) + "-" + CServiceControl::ErrorText(error) + " " + serviceName;
    return TimeText() + LogText(code) + " " + serviceName;
}

const char* ListText(int code) {
    // Unknown codes show "-" in the list but "ERROR" in the log; kChecking shows "?" in the list
    // and "CHECKING" in the log.
    if (code >= 1 && code <= 7) return kStateTexts[code - 1];
    if (code == kChecking) return "?";
    if (code == kNoServer) return "Scriptor err";
    return "-";
}

const char* LogText(int code) {
    if (code >= 1 && code <= 7) return kStateTexts[code - 1];
    if (code == kChecking) return "CHECKING";
    if (code == kNoServer) return "Scriptor err";
    return "ERROR";
}

std::string TimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128];
    // strftime returns 0 when the text does not fit, which gives an empty string.
    std::size_t n = std::strftime(text, sizeof text, "%c - ", &local);
    return std::string(text, n);
}

Threads::Threads(std::function<void(int, const std::string&)> showState, MsgList& messages)
    : m_showState(std::move(showState)), m_messages(messages) {}

Threads::~Threads() { WaitAll(); }

void Threads::WaitAll() {
    ui::PumpingWait([this] { return m_alive.load() == 0; }, -1);
}

bool Threads::Launch(Kind kind, Job job) {
    auto started = std::make_shared<std::atomic<bool>>(false);
    // Counted before the thread exists, so WaitAll cannot miss it; the catch block undoes the
    // count.
    ++m_alive;
    try {
        // The lambda holds its own copy of started, so the flag outlives Launch even if the wait
        // below times out.
        std::thread([this, kind, job = std::move(job), started] {
            ++m_running[kind];
            *started = true;
            Run(kind, job);
            --m_running[kind];
            --m_alive;
        }).detach();
    } catch (const std::system_error& error) {
        --m_alive;
        DebugMsg("ERROR - service thread for row %d: %s", job.row, error.what());
        return false;
    }
    // Returns true even when the thread has not signalled a start within 4000 ms.
    ui::PumpingWait([&started] { return started->load(); }, kRounds * kRoundMs);
    return true;
}

void Threads::Run(Kind kind, const Job& job) {
    if (kind == kCheck)
        Check(job);
    else
        Change(kind, job);
}

void Threads::ShowState(int row, const std::string& text) {
    // Runs the row callback on the UI thread.
    ui::SendToUi([&] { m_showState(row, text); });
}

void Threads::Check(const Job& job) {
    // A job without a server keeps kNoServer, which is shown as "Scriptor err".
    int code = kNoServer;
    int error = 0;
    if (job.isServer) {
        Query(job.server, code, error);
    }
    // Without log, the query result is dropped.
    if (!job.log) return;
    ShowState(job.row, ListText(code));
    m_messages.AddMessage(CheckLine(code, error, job.server.name), 0);
}

void Threads::Change(Kind kind, const Job& job) {
    const int goal = kind == kStart ? kRunning : kStopped;
    int code = kNoServer;
    int error = 0;
    if (job.isServer) {
        CServiceControl control;
        const std::string& host = job.server.ip;
        const std::string& name = job.server.serviceName;
        int state = 0;
        bool done =
            kind == kStart ? control.Start(state, host, name) : control.Stop(state, host, name);
        code = done ? state : kError;
        error = done ? 0 : state;
        // The first poll follows the state that start or stop returned; the loop ends on an error,
        // on the goal, or after 200 rounds.
        for (int round = 0; round < kRounds && code != kError && code != goal; ++round) {
            Query(job.server, code, error);
            // Each polled state is shown in the row while waiting.
            if (job.log) ShowState(job.row, ListText(code));
            std::this_thread::sleep_for(std::chrono::milliseconds(kRoundMs));
        }
    }
    if (!job.log) return;
    ShowState(job.row, ListText(code));
    m_messages.AddMessage(ChangeLine(code, error, job.server.serviceName), 0);
}

}  // namespace service
