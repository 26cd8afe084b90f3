/*
 * Keeps the message lines behind one mutex, logging each line and beeping on warnings. The
 * process-wide list points at a headless store until a window replaces it.
 */
#include "foundation/msglist.h"

#include <string>

#include "foundation/debuglog.h"

namespace {
MsgLineStore g_headlessList;
}

MsgList* g_pMsgView = &g_headlessList;

MsgLineStore::MsgLineStore(std::function<void()> beep) : m_beep(std::move(beep)) {}

int MsgLineStore::AddMessage(std::string_view text, int warn) {
    std::string line(text);
    DebugLog(1, "Msg", "%s", line.c_str());
    // The log write and the beep run before the lock is taken, so a slow beep never blocks other
    // callers.
    if (warn && m_beep) m_beep();
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kMaxLines)
        m_lines.erase(m_lines.begin(), m_lines.end() - static_cast<std::ptrdiff_t>(kMaxLines));
    return 1;
}

std::vector<std::string> MsgLineStore::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::size_t MsgLineStore::LineCount() const {
    std::lock_guard lock(m_mutex);
    return m_lines.size();
}

std::string MsgLineStore::CopyText(const std::vector<std::string>& selectedLines) {
    std::string text;
    for (const auto& line : selectedLines) text += line + "\r\n";
    return text;
}
