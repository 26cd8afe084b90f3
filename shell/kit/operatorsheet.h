// A tool form's sheet of operator pages: it hands the operator's level and the logoff to each
// of its pages, in the order they were added, so that a form forwards one call to its sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/propertysheet.h"
#include "shell/kit/operatorpage.h"

namespace kit {

class OperatorSheet : public ui::PropertySheet {
public:
    explicit OperatorSheet(std::string caption) : ui::PropertySheet(std::move(caption)) {}

    void AddPage(OperatorPage& page);
    // A page that shows nothing of an operator and writes nothing.
    using ui::PropertySheet::AddPage;
    // Builds every page's window and leaves the first page on view.
    void ActivateAll();
    void ApplyOperatorLevel(std::uint8_t level);
    void ForgetOperatorWork();

private:
    std::vector<OperatorPage*> m_pages;
};

}  // namespace kit
