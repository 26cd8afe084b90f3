// The "Set" page of the event editor: an event-settings layout that does nothing; its buttons
// can be clicked and do nothing either.
#pragma once

#include "shell/kit/operatorpage.h"

class CFormEventEditorSet : public kit::OperatorPage {
public:
    static constexpr int IDC_REFRESH = 1189, IDC_NEW = 1239, IDC_DELETE = 1147, IDC_APPLY = 1095,
                         IDC_EVENTS = 1240;

    explicit CFormEventEditorSet(ConsoleContext& console) : kit::OperatorPage("Set", console) {}

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitDialog() override;
};
