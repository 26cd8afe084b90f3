// The parameter page of the money viewer: the least money an account must hold to be listed,
// and the highest admin level of the characters shown.
#pragma once

#include <cstdint>

#include "platform/ui/propertysheet.h"

class CFormMiscLogMoney : public ui::Page {
public:
    static constexpr int IDC_MONEY = 1064, IDC_ADMIN_LEVEL = 1065;

    // What the page asks for.
    struct Parameters {
        std::uint64_t minimumMoney = 0;
        std::int32_t adminLevel = 0;
    };

    CFormMiscLogMoney() : ui::Page("Money Viewer") {}

    // Reads the values typed; false after a message box when one is not a number.
    bool Read(Parameters& parameters);
    void Show(const Parameters& parameters);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    Parameters m_parameters;
};
