// The short-lived threads that check, start and stop one server's service, with the texts of
// service states and the counts of threads that run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/script/serverinfo.h"

class MsgList;

namespace service {

// Codes 1 to 7 are the service manager's states; the others the console's own.
enum Code { kError = 0, kRunning = 4, kStopped = 1, kChecking = 8, kNoServer = 9 };

// Column 1 of the server list, and the word of a log line.
const char* ListText(int code);
const char* LogText(int code);
// The local date and time in the locale's form, then " - ".
std::string TimeText();
// Queries the server's service: code is its state, or kError with the system error code.
void Query(const SERVER_INFO& server, int& code, int& error);
// The log line of a check (naming the server) and of a start, stop or check on the calling
// thread (naming the service); error is the system error code of code 0.
std::string CheckLine(int code, int error, const std::string& serverName);
std::string ChangeLine(int code, int error, const std::string& serviceName);

// One operation on one row. The record is read when the operation is asked for, so that a
// reload of the script meanwhile cannot change what the thread works on.
struct Job {
    int row = 0;
    bool isServer = false;
    SERVER_INFO server;
    bool log = true;
};

class Threads {
public:
    enum Kind { kCheck = 0, kStart = 1, kStop = 2 };
    // showState(row, text) sets column 1 of the row; it is called on the UI thread. Log lines
    // go to messages.
    Threads(std::function<void(int row, const std::string& text)> showState, MsgList& messages);
    // Waits, serving the UI thread, until every thread has ended.
    ~Threads();
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    // Starts the operation's thread and waits, serving the UI thread, until it runs (at most
    // 200 x 20 ms); false when no thread could be made.
    bool Launch(Kind kind, Job job);
    int Running(Kind kind) const { return m_running[kind].load(); }
    // Waits, serving the UI thread, until no thread runs.
    void WaitAll();

private:
    void Run(Kind kind, const Job& job);
    void Check(const Job& job);
    void Change(Kind kind, const Job& job);
    void ShowState(int row, const std::string& text);

    std::function<void(int row, const std::string& text)> m_showState;
    MsgList& m_messages;
    std::atomic<int> m_running[3] = {0, 0, 0};
    // Threads made and not yet ended, whether they began or not.
    std::atomic<int> m_alive{0};
};

}  // namespace service
