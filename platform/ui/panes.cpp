/*
 * Wraps a QSplitter and a QStackedWidget. The splitter keeps the initial size of every pane and
 * reapplies the whole list each time a pane is added, giving stretch to one pane alone. The form
 * pane puts each form in its own scroll area on the stack and keeps only the shown form's window
 * visible.
 */
#include "platform/ui/panes.h"

#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>

#include "platform/ui/form.h"

namespace ui {

Splitter::Splitter(Orientation orientation, QWidget* parent)
    : m_splitter(new QSplitter(orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical,
                               parent)) {
    // Dragging a divider cannot shrink a pane to nothing.
    m_splitter->setChildrenCollapsible(false);
}

QWidget* Splitter::Widget() const { return m_splitter; }

void Splitter::AddPane(QWidget* pane, int initialSize) {
    m_splitter->addWidget(pane);
    m_sizes.push_back(initialSize);
    QList<int> sizes(m_sizes.begin(), m_sizes.end());
    m_splitter->setSizes(sizes);
    ApplyStretch();
}

void Splitter::SetGrowingPane(int index) {
    m_growing = index;
    ApplyStretch();
}

void Splitter::ApplyStretch() {
    // An m_growing of -1 means the last pane, so until SetGrowingPane is called each newly added
    // pane takes the growth.
    const int growing = m_growing >= 0 ? m_growing : m_splitter->count() - 1;
    for (int i = 0; i < m_splitter->count(); ++i)
        m_splitter->setStretchFactor(i, i == growing ? 1 : 0);
}

FormPane::FormPane(QWidget* parent) : m_stack(new QStackedWidget(parent)) {}

QWidget* FormPane::Widget() const { return m_stack; }

void FormPane::Add(Form& form) {
    auto* scroller = new QScrollArea(m_stack);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(form.Widget());
    form.Widget()->hide();
    m_stack->addWidget(scroller);
    m_forms.emplace_back(&form, scroller);
}

void FormPane::ShowForm(Form& form) {
    // A form that was never added matches no entry, so the call leaves the view as it was.
    for (auto& [candidate, scroller] : m_forms) {
        if (candidate != &form) continue;
        form.Widget()->show();
        m_stack->setCurrentWidget(scroller);
        if (m_current && m_current != &form) m_current->Widget()->hide();
        m_current = &form;
    }
}

}  // namespace ui
