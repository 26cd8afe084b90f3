/*
 * Wraps a QListWidget and keeps each item's caller data under Qt::UserRole. Changes the program
 * makes are wrapped in m_quiet, so the selection signal they cause raises no SelChange; the user's
 * changes and Choose do raise it. A double-click raises DblClick with the row. A colour rule
 * installs a delegate that sets each item's text colour from its data.
 */
#include "platform/ui/listboxctrl.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/ui/colors.h"
#include "platform/ui/qtext.h"

namespace ui {
namespace {

constexpr int kDataRole = Qt::UserRole;

// Draws each item's text in the colour its rule gives, over the usual background.
class RuleDelegate : public QStyledItemDelegate {
public:
    RuleDelegate(ListBoxCtrl::TextColorRule rule, QObject* parent)
        : QStyledItemDelegate(parent), m_rule(std::move(rule)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A copy, so the view's own palette is left unchanged.
        QStyleOptionViewItem copy = option;
        bool selected = option.state & QStyle::State_Selected;
        bool enabled = option.state & QStyle::State_Enabled;
        auto data = static_cast<std::uintptr_t>(index.data(kDataRole).toULongLong());
        QColor colour = ToQColor(m_rule(data, selected, enabled));
        copy.palette.setColor(QPalette::Text, colour);
        copy.palette.setColor(QPalette::HighlightedText, colour);
        // The same colour is used for normal, selected and disabled text, so the rule alone
        // decides it.
        copy.palette.setColor(QPalette::Disabled, QPalette::Text, colour);
        QStyledItemDelegate::paint(painter, copy, index);
    }

private:
    ListBoxCtrl::TextColorRule m_rule;
};

}  // namespace

ListBoxCtrl::ListBoxCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QListWidget(parent)), m_sorted(spec.flags & Flag::Sort) {
    // Extended selection allows Shift and Ctrl clicks for several items.
    Box()->setSelectionMode((spec.flags & Flag::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
    QObject::connect(Box(), &QListWidget::itemSelectionChanged, [this] {
        if (!m_quiet) Fire(Event::SelChange);
    });
    QObject::connect(Box(), &QListWidget::itemDoubleClicked, [this](QListWidgetItem* item) {
        Notify details;
        // The row lets the receiver tell which item was double-clicked.
        details.row = Box()->row(item);
        Fire(Event::DblClick, details);
    });
}

QListWidget* ListBoxCtrl::Box() const { return static_cast<QListWidget*>(Widget()); }

void ListBoxCtrl::ResetContent() {
    m_quiet = true;
    Box()->clear();
    m_quiet = false;
}

int ListBoxCtrl::AddString(std::string_view text) {
    int index = GetCount();
    if (m_sorted) {
        QString q = ToQ(text);
        // A new string goes after every item that compares less or equal, ignoring case. With
        // "apple", "Banana", "cherry", adding "banana" stops at "cherry" and gives index 2.
        index = 0;
        while (index < GetCount() && Box()->item(index)->text().compare(q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int ListBoxCtrl::InsertString(int index, std::string_view text) {
    // A negative or too large index, -1 among them, appends.
    if (index < 0 || index > GetCount()) index = GetCount();
    auto* item = new QListWidgetItem(ToQ(text));
    // Each item starts with data 0, which is also what GetItemData returns for a missing item.
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
    m_quiet = true;
    Box()->insertItem(index, item);
    m_quiet = false;
    return index;
}

int ListBoxCtrl::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return -1;
    m_quiet = true;
    // takeItem only unlinks the item, so the delete frees it. The result is the new count, or -1
    // for a bad index.
    delete Box()->takeItem(index);
    m_quiet = false;
    return GetCount();
}

int ListBoxCtrl::GetCount() const { return Box()->count(); }

std::string ListBoxCtrl::GetText(int index) const {
    auto* item = Box()->item(index);
    return item ? FromQ(item->text()) : std::string();
}

int ListBoxCtrl::SetCurSel(int index) {
    m_quiet = true;
    // Clearing first leaves at most one item selected, even in a multi-selection list.
    Box()->clearSelection();
    bool valid = index >= 0 && index < GetCount();
    Box()->setCurrentRow(valid ? index : -1);
    if (valid) Box()->item(index)->setSelected(true);
    m_quiet = false;
    // An out-of-range index clears the selection and returns -1.
    return valid ? index : -1;
}

int ListBoxCtrl::GetCurSel() const {
    auto selected = GetSelItems();
    // The current row can exist with nothing selected, so an empty selection is checked first.
    return selected.empty() ? -1 : Box()->currentRow();
}

void ListBoxCtrl::SetSel(int index, bool select) {
    m_quiet = true;
    for (int i = 0; i < GetCount(); ++i)
        if (index == -1 || i == index) Box()->item(i)->setSelected(select);
    m_quiet = false;
}

bool ListBoxCtrl::GetSel(int index) const {
    auto* item = Box()->item(index);
    return item && item->isSelected();
}

std::vector<int> ListBoxCtrl::GetSelItems() const {
    std::vector<int> rows;
    for (int i = 0; i < GetCount(); ++i)
        if (Box()->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

int ListBoxCtrl::FindStringExact(std::string_view text, int start) const {
    QString q = ToQ(text);
    // The search starts after start, so the default -1 searches from row 0; the match ignores
    // case.
    for (int i = start + 1; i < GetCount(); ++i)
        if (Box()->item(i)->text().compare(q, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ListBoxCtrl::SetItemData(int index, std::uintptr_t data) {
    if (auto* item = Box()->item(index)) item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
}

std::uintptr_t ListBoxCtrl::GetItemData(int index) const {
    auto* item = Box()->item(index);
    return item ? static_cast<std::uintptr_t>(item->data(kDataRole).toULongLong()) : 0;
}

void ListBoxCtrl::SetTextColorRule(TextColorRule rule) {
    // Parented to the list so Qt deletes the delegate with it.
    Box()->setItemDelegate(new RuleDelegate(std::move(rule), Box()));
    Redraw();
}

void ListBoxCtrl::Redraw() { Box()->viewport()->update(); }

void ListBoxCtrl::Choose(int index) {
    SetCurSel(index);
    // Raised outside the quiet section, so exactly one SelChange follows, even when the selection
    // did not change.
    Fire(Event::SelChange);
}

}  // namespace ui
