// The message list's lines: what every layer reports to, one line at a time, from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// The contract of the message list. The window's list view implements it; until a window
// exists, a headless store does, so that everything below the window layer can report now.
class MsgList {
public:
    virtual ~MsgList() = default;
    // Writes the line to the "Msg" debug log, beeps once when warn != 0, appends it and keeps
    // the newest 501 lines. 1 when the line was added, 0 when it could not be.
    virtual int AddMessage(std::string_view text, int warn) = 0;
    int ShowMessage(std::string_view text, int warn) { return AddMessage(text, warn); }
};

// The lines themselves, safe for concurrent callers.
class MsgLineStore : public MsgList {
public:
    static constexpr std::size_t kMaxLines = 501;

    // beep sounds the warning; the store calls it once per line with warn != 0.
    explicit MsgLineStore(std::function<void()> beep = {});

    int AddMessage(std::string_view text, int warn) override;
    std::vector<std::string> Lines() const;
    std::size_t LineCount() const;

    // The text Ctrl+C copies: each selected line followed by "\r\n", top to bottom.
    static std::string CopyText(const std::vector<std::string>& selectedLines);

private:
    std::function<void()> m_beep;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// The one message list of the process; never null (a headless store until the frame sets it).
extern MsgList* g_pMsgView;
