/*
 * Keeps the on-screen message list. Construction makes this view the global message sink,
 * remembering the one it replaced, and hooks Ctrl+C on the list. AddMessage logs each line, then
 * hands the insertion to the UI thread and waits for its result. InsertLine appends at the bottom,
 * scrolls to the new row and trims the oldest rows.
 */
#include "shell/frame/msgview.h"

#include "foundation/debuglog.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/uithread.h"

namespace {
constexpr ui::ControlSpec kListSpec{0, ui::Kind::ReportList, "", ui::Flag::NoHeader | ui::Flag::MultiSelect,
                                    "Message,1500"};
}

CMsgView::CMsgView(QWidget* parent)
    : m_list(std::make_unique<ui::ReportList>(kListSpec, parent)), m_previous(g_pMsgView) {
    m_list->SetNotifySink([this](const ui::Notify& notify) {
        if (notify.event == ui::Event::KeyDown && notify.ctrl && notify.key == ui::Key::C)
            CopySelectionToClipboard();
    });
    g_pMsgView = this;
}

// The list reports to whatever it replaced once it is gone, so no caller reaches a dead list.
CMsgView::~CMsgView() {
    m_list->SetNotifySink(nullptr);
    if (g_pMsgView == this) g_pMsgView = m_previous;
}

int CMsgView::AddMessage(std::string_view text, int warn) {
    std::string line(text);
    DebugLog(1, "Msg", "%s", line.c_str());
    int result = 0;
    // The lambda captures line and result by reference, which holds only because the caller waits
    // until the UI thread has run it.
    ui::SendToUi([&] { result = InsertLine(line, warn); });
    return result;
}

int CMsgView::InsertLine(const std::string& text, int warn) {
    if (warn) ui::Beep();
    int row = m_list->InsertItem(m_list->GetItemCount(), text);
    m_list->EnsureVisible(row);
    while (m_list->GetItemCount() > kMaxRows) m_list->DeleteItem(0);
    return 1;
}

void CMsgView::CopySelectionToClipboard() {
    std::vector<std::string> lines;
    for (int row : m_list->GetSelectedRows()) lines.push_back(m_list->GetItemText(row, 0));
    if (lines.empty()) return;
    if (!ui::SetClipboardText(MsgLineStore::CopyText(lines)))
        ui::MessageBox("The clipboard did not take the selected lines.");
}

void CMsgView::Clear() { m_list->DeleteAllItems(); }
