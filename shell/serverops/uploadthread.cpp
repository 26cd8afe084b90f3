/*
 * Starts each upload script on a thread of its own, kept in m_threads. g_busy lets one script run
 * at a time, and m_running counts the threads not yet ended. Join serves the UI thread until that
 * count is zero, then joins.
 */
#include "shell/serverops/uploadthread.h"

#include "foundation/msglist.h"
#include "platform/ui/uithread.h"

namespace {
// It is at namespace scope, so the one-script rule holds across all CUploadThread objects.
std::atomic<bool> g_busy{false};
}  // namespace

CUploadThread::CUploadThread(const CServerInfo& servers, MsgList& messages,
                             CUploadScript::ServiceCommand service)
    : m_servers(servers), m_messages(messages), m_service(std::move(service)) {}

CUploadThread::~CUploadThread() { Join(); }

bool CUploadThread::IsBusy() { return g_busy.load(); }

void CUploadThread::Start(const std::string& path) {
    // The thread is counted before it exists, so a Join that comes first cannot miss it.
    ++m_running;
    m_threads.emplace_back([this, path] {
        // exchange tests and sets in one step, so two threads can never both find the flag clear.
        if (g_busy.exchange(true)) {
            m_messages.ShowMessage("------- Start Upload Failed, Another thread uploading now. ---------", 0);
        } else {
            m_messages.ShowMessage("------- Start Upload -----------------------", 0);
            CUploadScript(m_servers, m_messages, m_service).Run(path);
            // The flag is cleared only after Run has returned and shown its end line.
            g_busy = false;
        }
        --m_running;
    });
    // This waits up to 200 x 20 = 4000 ms for a script to run; when another script already holds
    // the flag, it returns at once.
    ui::PumpingWait(IsBusy, kStartWaitRounds * kStartWaitMs);
}

void CUploadThread::Join() {
    // The threads report through the message list, which may need the UI thread.
    ui::PumpingWait([this] { return m_running == 0; }, -1);
    // After the pumped wait every thread has finished its work, so join does not block the UI.
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
    m_threads.clear();
}
