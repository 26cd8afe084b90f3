// The "Set" page of the event editor: an event-settings layout that nothing acts on yet, so its
// buttons stay disabled.
#pragma once

#include "platform/ui/propertysheet.h"

class CFormEventEditorSet : public ui::Page {
public:
    static constexpr int IDC_REFRESH = 1189, IDC_NEW = 1239, IDC_DELETE = 1147, IDC_APPLY = 1095,
                         IDC_EVENTS = 1240;

    CFormEventEditorSet() : ui::Page("Set") {}

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitDialog() override;
};
