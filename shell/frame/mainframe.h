// The console's only top-level window: the tool tree on the left; on the right the form
// pane above the message list. Building it creates the logon form and the forms that load what
// the console works from; every other tool form is created, hidden, with its initial update
// run, when it is first looked up.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/ui/framewindow.h"
#include "platform/ui/panes.h"
#include "shell/frame/leftview.h"
#include "shell/frame/msgview.h"
#include "shell/frame/rightview.h"
#include "shell/kit/tooltable.h"

class CMainFrame {
public:
    static constexpr int ID_LOG_OUT = 32778;
    static constexpr int ID_CLEAR_MSG = 32779;

    // The tool forms are created from the table, each with the context.
    CMainFrame(std::span<const ToolEntry> tools, ConsoleContext& context);
    ~CMainFrame();
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // Builds the panes and the forms of the start and runs their initial updates. false when the
    // frame cannot serve: the table's first form is not the logon form or it cannot be created.
    bool LoadFrame();

    ui::FrameWindow& Frame() { return m_frame; }
    CLeftView& LeftView() { return *m_leftView; }
    CMsgView& MsgView() { return *m_msgView; }
    ui::FormPane& FormPane() { return *m_formPane; }
    CRightView& RightView() { return m_rightView; }
    // The title the frame carries when nobody is logged on.
    static const char* Title() { return "Torvane Korvix"; }

    void OnClearMsg();

private:
    void BuildMenu();
    CToolForm* BuildForm(int key);

    std::span<const ToolEntry> m_tools;
    ConsoleContext& m_context;
    ui::FrameWindow m_frame;
    std::unique_ptr<ui::Splitter> m_outer;
    std::unique_ptr<ui::Splitter> m_inner;
    std::unique_ptr<ui::FormPane> m_formPane;
    std::unique_ptr<CLeftView> m_leftView;
    std::unique_ptr<CMsgView> m_msgView;
    CRightView m_rightView;
    std::vector<std::unique_ptr<CToolForm>> m_forms;
};

extern CMainFrame* g_pMainFrame;
