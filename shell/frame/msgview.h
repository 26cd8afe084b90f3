// The message list on screen: the pane under the tool forms that every layer reports to,
// one line per row, the newest 501 kept; Ctrl+C copies the selected lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/msglist.h"
#include "platform/ui/reportlist.h"

class CMsgView : public MsgList {
public:
    static constexpr int kMaxRows = 501;

    explicit CMsgView(QWidget* parent);
    ~CMsgView() override;

    QWidget* Widget() const { return m_list->Widget(); }
    ui::ReportList& List() { return *m_list; }

    // Callable from any thread: the list itself is changed on the UI thread while the caller
    // waits, as a sent window message would be.
    int AddMessage(std::string_view text, int warn) override;
    void CopySelectionToClipboard();
    void Clear();

private:
    int InsertLine(const std::string& text, int warn);

    std::unique_ptr<ui::ReportList> m_list;
    MsgList* m_previous;
};
