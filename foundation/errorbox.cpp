/*
 * Routes error boxes to a handler that the window layer may set at any time, or else to the
 * caller's message list as "caption - text".
 */
#include "foundation/errorbox.h"

#include <mutex>

#include "foundation/msglist.h"

namespace {

std::mutex g_mutex;
std::function<void(const std::string&, const std::string&)> g_handler;

}  // namespace

void ShowErrorBox(const std::string& text, const std::string& caption, MsgList& messages) {
    std::function<void(const std::string&, const std::string&)> handler;
    {
        std::lock_guard lock(g_mutex);
        // The handler is copied under the lock and called outside it, so a handler may itself call
        // SetErrorBoxHandler without waiting on the mutex.
        handler = g_handler;
    }
    if (handler)
        handler(text, caption);
    else
        messages.AddMessage(caption + " - " + text, 1);
}

void SetErrorBoxHandler(
    std::function<void(const std::string& text, const std::string& caption)> handler) {
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}
