// The logon form: the first tool form, and the only one open to nobody logged on.
#pragma once

#include "shell/toolform.h"

class CFormMain : public CToolForm {
public:
    static constexpr int IDC_TITLE = 1161;
    static constexpr int IDC_ID_LABEL = 1133;
    static constexpr int IDC_OPERATOR_ID = 1009;
    static constexpr int IDC_PASSWORD_LABEL = 1162;
    static constexpr int IDC_PASSWORD = 1010;
    static constexpr int IDC_LOGON = 1011;
    static constexpr int IDC_VERSION = 1163;
    static constexpr int IDC_CREATE_KXF = 1012;

    CFormMain() : CToolForm(1) {}
    ~CFormMain() override;

protected:
    void OnInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
};

extern CFormMain* g_pFormMain;
