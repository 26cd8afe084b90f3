/*
 * Records operator pages in the order they were added, as well as adding them to the sheet, so
 * that level and logoff calls reach only those pages.
 */
#include "shell/kit/operatorsheet.h"

namespace kit {

void OperatorSheet::AddPage(OperatorPage& page) {
    ui::PropertySheet::AddPage(page);
    m_pages.push_back(&page);
}

void OperatorSheet::ActivateAll() {
    // The loop runs backwards so that page 0 is the one left active.
    for (int index = GetPageCount() - 1; index >= 0; --index) SetActivePage(index);
}

void OperatorSheet::ApplyOperatorLevel(std::uint8_t level) {
    for (OperatorPage* page : m_pages) page->ApplyOperatorLevel(level);
}

void OperatorSheet::ForgetOperatorWork() {
    for (OperatorPage* page : m_pages) page->ForgetOperatorWork();
}

}  // namespace kit
