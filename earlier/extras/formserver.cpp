/*
 * Publishes the live server form in g_pFormServer at its initial update and disables both input
 * fields then; the destructor withdraws the pointer only while it still names this form.
 */
#include "earlier/extras/formserver.h"

CFormServer* g_pFormServer = nullptr;

CFormServer::~CFormServer() {
    if (g_pFormServer == this) g_pFormServer = nullptr;
}

std::span<const ui::ControlSpec> CFormServer::ControlTable() const {
    static constexpr ui::ControlSpec kControls[] = {
        {0, ui::Kind::Static, "Server"},
        {IDC_SERVER, ui::Kind::DropList, ""},
        {0, ui::Kind::Static, "User ID"},
        {IDC_USER_ID, ui::Kind::Edit, ""},
        {IDC_LOAD, ui::Kind::Button, "Load"},
    };
    return kControls;
}

void CFormServer::OnInitialUpdate() {
    g_pFormServer = this;
    EnableItem(IDC_SERVER, false);
    EnableItem(IDC_USER_ID, false);
}
