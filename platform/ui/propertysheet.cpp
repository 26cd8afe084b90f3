/*
 * Keeps non-owning page pointers in tab order and, once created, a QTabWidget whose tab i shows
 * m_pages[i]: AddPage appends to both and RemovePage erases the same index from both. Each tab
 * holds a holder widget with a layout, and a page's window is built into its holder the first time
 * that tab is activated.
 */
#include "platform/ui/propertysheet.h"

#include <QFont>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/desktop.h"
#include "platform/ui/qtext.h"

namespace ui {

PropertySheet::~PropertySheet() {
    // The sheet does not own its pages, so each page's back pointer is cleared here and the page's
    // Sheet() then gives null.
    for (Page* page : m_pages) page->m_sheet = nullptr;
}

void PropertySheet::AddPage(Page& page) {
    page.m_sheet = this;
    m_pages.push_back(&page);
    if (m_tabs) AddTab(page);
}

void PropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    const auto position = m_pages.begin() + index;
    (*position)->m_sheet = nullptr;
    m_pages.erase(position);
    // The holder stays, hidden, under the tabs: it holds the page's window for its next tab.
    if (m_tabs) m_tabs->removeTab(index);
}

void PropertySheet::AddTab(Page& page) {
    // A page that was built before keeps its window inside its old holder, so a page added again
    // reuses that holder and shows the same window.
    QWidget* holder = page.IsCreated() ? page.Widget()->parentWidget() : nullptr;
    if (!holder) {
        holder = new QWidget(m_tabs);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    m_tabs->addTab(holder, ToQ(page.Caption()));
}

bool PropertySheet::Create(Window& owner, int placeholderId) {
    if (!owner.HasItem(placeholderId)) return false;
    QWidget* placeholder = owner.Item(placeholderId).Widget();
    m_owner = &owner;
    m_tabs = new QTabWidget(placeholder);
    m_tabs->setWindowTitle(ToQ(m_title));
    placeholder->layout()->addWidget(m_tabs);
    for (Page* page : m_pages) AddTab(*page);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, [this](int index) { Activate(index); });
    if (!m_pages.empty()) Activate(0);
    return true;
}

void PropertySheet::SetActivePage(int index) {
    if (!m_tabs || index < 0 || index >= GetPageCount()) return;
    // Setting the index that is already current emits no currentChanged, so the page is activated
    // directly and OnSetActive still runs.
    if (m_tabs->currentIndex() == index)
        Activate(index);
    else
        m_tabs->setCurrentIndex(index);
}

void PropertySheet::SetActivePage(const Page& page) {
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<std::size_t>(i)] == &page) SetActivePage(i);
}

int PropertySheet::GetActiveIndex() const { return m_tabs ? m_tabs->currentIndex() : -1; }

Page* PropertySheet::GetActivePage() const {
    int index = GetActiveIndex();
    return index >= 0 ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

void PropertySheet::Activate(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    Page& page = *m_pages[static_cast<std::size_t>(index)];
    if (!page.IsCreated()) {
        QWidget* holder = m_tabs->widget(index);
        auto* widget = new QWidget(holder);
        // The font is set before Build so that the page's controls inherit it.
        if (!PageFontFace().empty()) widget->setFont(QFont(ToQ(PageFontFace()), PageFontPoints()));
        holder->layout()->addWidget(widget);
        page.Build(widget);
        // The members are copied into the newly built controls before OnInitDialog runs, and this
        // happens only on the first activation.
        page.UpdateData(false);
        page.OnInitDialog();
    }
    page.OnSetActive();
}

}  // namespace ui
