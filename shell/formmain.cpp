/*
 * Lays out the logon form from a fixed control table. On initial update it publishes the form
 * through g_pFormMain and selects the tree's root.
 */
#include "shell/formmain.h"

#include "shell/leftview.h"

CFormMain* g_pFormMain = nullptr;

namespace {
// Each entry pairs a CFormMain control id with its kind, text and flags; ControlTable hands this
// table to the base form.
constexpr ui::ControlSpec kControls[] = {
    {CFormMain::IDC_TITLE, ui::Kind::Static, "The Torvane Server Operator Tool", ui::Flag::Center},
    {CFormMain::IDC_ID_LABEL, ui::Kind::Static, "Operator ID:", ui::Flag::Right},
    {CFormMain::IDC_OPERATOR_ID, ui::Kind::Edit, ""},
    {CFormMain::IDC_PASSWORD_LABEL, ui::Kind::Static, "Operator Password:", ui::Flag::Right},
    {CFormMain::IDC_PASSWORD, ui::Kind::Edit, "", ui::Flag::Password},
    {CFormMain::IDC_LOGON, ui::Kind::Button, "Logon...", ui::Flag::Default},
    {CFormMain::IDC_VERSION, ui::Kind::Static, "Version 2004/9/10", ui::Flag::Right},
    {CFormMain::IDC_CREATE_KXF, ui::Kind::Button, "Create KXF"},
};
}  // namespace

std::span<const ui::ControlSpec> CFormMain::ControlTable() const { return kControls; }

CFormMain::~CFormMain() {
    // Cleared only when it still names this form, so a newer form's pointer survives.
    if (g_pFormMain == this) g_pFormMain = nullptr;
}

void CFormMain::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormMain = this;
    // With nobody logged on, selecting the root brings this form into the pane.
    if (g_pLeftView) {
        // The tree takes focus before the root is selected, as the left view itself does when it
        // pulls a selection back.
        g_pLeftView->Tree().SetFocus();
        g_pLeftView->Tree().SelectItem(g_pLeftView->Root());
    }
}
