// An IP address control: four fields of 0 to 255, each of which may be blank.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"

namespace ui {

class IpAddressCtrl : public Control {
public:
    IpAddressCtrl(const ControlSpec& spec, QWidget* parent);

    // address holds the first field in its highest byte.
    void SetAddress(std::uint32_t address);
    // The number of fields that are not blank; the address of the fields, blanks as 0.
    int GetAddress(std::uint32_t& address) const;
    void ClearAddress();
    bool IsBlank() const;
};

}  // namespace ui
