// The "Schedule/Log" page of the kingdom-quest editor: a list with its columns, nothing more;
// its button can be clicked and does nothing.
#pragma once

#include "platform/ui/propertysheet.h"

class CFormKingdomQuestSchedule : public ui::Page {
public:
    static constexpr int IDC_REFRESH = 1189, IDC_LIST = 1240;

    CFormKingdomQuestSchedule() : ui::Page("Schedule/Log") {}

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
};
