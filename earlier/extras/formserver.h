// The earlier edition's server form: a world combo, a user-ID field and a "Load" button that
// does nothing; both fields stay disabled.
#pragma once

#include <span>

#include "platform/ui/form.h"

class CFormServer : public ui::Form {
public:
    static constexpr int IDD = 205;
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_USER_ID = 1077;
    static constexpr int IDC_LOAD = 1193;

    ~CFormServer() override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitialUpdate() override;
};

// The server form once its initial update has run; null before and after its life.
extern CFormServer* g_pFormServer;
