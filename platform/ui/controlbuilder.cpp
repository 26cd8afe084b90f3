#include "platform/ui/controlbuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtMath>

#include "platform/ui/comboctrl.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/ipaddressctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/qtext.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/listeditview.h"
#include "platform/ui/spinctrl.h"
#include "platform/ui/treectrl.h"

namespace ui {
namespace {

bool IsReport(Kind kind) { return kind == Kind::ReportList || kind == Kind::EditList; }

bool IsFullWidth(const ControlSpec& spec) {
    return spec.kind == Kind::ListBox || IsReport(spec.kind) || spec.kind == Kind::Frame ||
           spec.kind == Kind::Tree || (spec.kind == Kind::Edit && (spec.flags & Flag::MultiLine));
}

bool IsList(Kind kind) {
    return kind == Kind::ListBox || IsReport(kind) || kind == Kind::Tree;
}

// Rows a list shows without scrolling, as the console's dialogs size their lists.
constexpr int kListRows = 8;

// Makes a list tall enough for kListRows rows under its header, with room for a horizontal
// scroll bar, in its own font.
void GiveListItsRows(QAbstractItemView* view) {
    const QStyle* style = view->style();
    const int row = std::max(QFontMetrics(view->font()).height(),
                             style->pixelMetric(QStyle::PM_IndicatorHeight)) +
                    6;
    int height =
        kListRows * row + 2 * view->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (auto* tree = qobject_cast<QTreeView*>(view); tree && !tree->isHeaderHidden())
        height += tree->header()->sizeHint().height();
    view->setMinimumHeight(height);
}

// A line edit keeps this many pixels between its frame and its text on each side.
constexpr int kLineTextMargin = 2;

// Makes a line edit wide enough for that many characters of its font, each as wide as an
// average capital letter: a name in capitals, the widest a name usually runs, shows whole.
void GiveEditItsCharacters(QLineEdit* line, int chars) {
    const QFontMetricsF metrics(line->font());
    const qreal letter =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26;
    const QMargins margins = line->textMargins();
    const QSize text(qCeil(chars * letter) + 2 * kLineTextMargin + margins.left() + margins.right(),
                     qCeil(metrics.height()));
    QStyleOptionFrame frame;
    frame.initFrom(line);
    frame.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, line);
    line->setMinimumWidth(
        line->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, line).width());
}

bool IsField(Kind kind) {
    switch (kind) {
        case Kind::Edit:
        case Kind::NumberEdit:
        case Kind::DropList:
        case Kind::Combo:
        case Kind::DatePicker:
        case Kind::TimePicker:
        case Kind::IpAddress:
        case Kind::Progress: return true;
        default: return false;
    }
}

std::unique_ptr<Control> MakeControl(const ControlSpec& spec, QWidget* parent) {
    QString label = ToQ(spec.label ? spec.label : "");
    switch (spec.kind) {
        case Kind::Edit:
        case Kind::NumberEdit: return std::make_unique<EditCtrl>(spec, parent);
        case Kind::DropList:
        case Kind::Combo: return std::make_unique<ComboCtrl>(spec, parent);
        case Kind::ListBox: return std::make_unique<ListBoxCtrl>(spec, parent);
        case Kind::ReportList: return std::make_unique<ReportList>(spec, parent);
        case Kind::EditList: return std::make_unique<ListEditView>(spec, parent);
        case Kind::DatePicker:
        case Kind::TimePicker: return std::make_unique<DateTimeCtrl>(spec, parent);
        case Kind::IpAddress: return std::make_unique<IpAddressCtrl>(spec, parent);
        case Kind::Spin: return std::make_unique<SpinCtrl>(spec, parent);
        case Kind::Progress: return std::make_unique<ProgressCtrl>(spec, parent);
        case Kind::Tree: return std::make_unique<TreeCtrl>(spec.id, parent);
        case Kind::Button: {
            auto* button = new QPushButton(label, parent);
            button->setDefault(spec.flags & Flag::Default);
            button->setAutoDefault(false);
            auto control = std::make_unique<Control>(spec.id, spec.kind, button);
            Control* raw = control.get();
            QObject::connect(button, &QPushButton::clicked, [raw] { raw->Fire(Event::Clicked); });
            return control;
        }
        case Kind::Check:
        case Kind::Radio: {
            QAbstractButton* button = spec.kind == Kind::Check
                                          ? static_cast<QAbstractButton*>(new QCheckBox(label, parent))
                                          : new QRadioButton(label, parent);
            auto control = std::make_unique<Control>(spec.id, spec.kind, button);
            Control* raw = control.get();
            QObject::connect(button, &QAbstractButton::clicked, [raw] { raw->Fire(Event::Clicked); });
            return control;
        }
        case Kind::Group: return std::make_unique<Control>(spec.id, spec.kind, new QGroupBox(label, parent));
        case Kind::Icon: {
            auto* icon = new QLabel(parent);
            icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
            return std::make_unique<Control>(spec.id, spec.kind, icon);
        }
        case Kind::Frame: {
            auto* frame = new QWidget(parent);
            auto* layout = new QVBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
            return std::make_unique<Control>(spec.id, spec.kind, frame);
        }
        case Kind::Static:
        case Kind::GroupEnd:
            break;
    }
    auto* text = new QLabel(label, parent);
    Qt::Alignment align = (spec.flags & Flag::Center)  ? Qt::AlignHCenter
                          : (spec.flags & Flag::Right) ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    text->setAlignment(align | Qt::AlignVCenter);
    text->setWordWrap(spec.flags & Flag::MultiLine);
    return std::make_unique<Control>(spec.id, Kind::Static, text);
}

// Rows stand this far apart, and this far from their frame, so that a page of many rows stays
// on a 1280x1024 screen.
constexpr int kSpacing = 4, kMargin = 6;
// The width a row of groups may take: a form's pane beside the tool tree on such a screen.
constexpr int kRowWidth = 1040;

QVBoxLayout* CompactLayout(QWidget* host) {
    auto* layout = new QVBoxLayout(host);
    layout->setSpacing(kSpacing);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    return layout;
}

// One cell of the field grid: an optional label and the field (with its spin and the buttons
// that act on it, if any); a cell without a field kind holds a text, check box or radio button
// in the field's place.
struct Cell {
    QWidget* label = nullptr;
    QWidget* field = nullptr;
    QWidget* spin = nullptr;
    bool newRow = false;
    bool wide = false;
    bool isField = false;
    std::vector<QWidget*> buttons = {};
};

// Whether a control of this spec stands in the field grid (rather than in a row of buttons, a
// full-width row or a group of its own).
bool IsGridCell(const ControlSpec& spec) {
    return spec.kind != Kind::Button && spec.kind != Kind::Spin && spec.kind != Kind::Group &&
           spec.kind != Kind::GroupEnd && !IsFullWidth(spec);
}

// Whether the button at index sits between two cells of the grid: such buttons ("Load"
// beside its key, "..." beside its path) stand beside the field before them, while the
// buttons that end a grid form a row of their own.
bool IsBetweenCells(std::span<const ControlSpec> table, std::size_t index) {
    if (index == 0) return false;
    const Kind before = table[index - 1].kind;
    if (!IsField(before) && before != Kind::Button && before != Kind::Spin) return false;
    for (std::size_t next = index + 1; next < table.size(); ++next)
        if (table[next].kind != Kind::Button) return IsGridCell(table[next]);
    return false;
}

// Lays out one framed or unframed area; nested groups get their own.
class Area {
public:
    Area(QWidget* host, QVBoxLayout* layout) : m_host(host), m_layout(layout) {}

    QWidget* Host() const { return m_host; }

    void AddCell(Cell cell) {
        FlushButtons();
        FlushBoxes();
        m_cells.push_back(cell);
    }
    void AttachSpin(QWidget* spin) {
        if (!m_cells.empty() && !m_cells.back().spin)
            m_cells.back().spin = spin;
        else
            AddCell({nullptr, spin});
    }
    // Puts the button beside the last field; answers false when there is none to stand by.
    bool AttachButton(QWidget* button) {
        if (m_cells.empty() || !m_cells.back().isField || !m_buttons.empty()) return false;
        m_cells.back().buttons.push_back(button);
        return true;
    }
    void AddButton(QWidget* button) {
        FlushCells();
        FlushBoxes();
        m_buttons.push_back(button);
    }
    void AddFullWidth(QWidget* label, QWidget* widget) {
        Flush();
        if (label) m_layout->addWidget(label);
        m_layout->addWidget(widget, 1);
        m_stretched = true;
    }
    // A group waits for its contents: see FlushBoxes.
    void AddArea(QWidget* box) {
        FlushCells();
        FlushButtons();
        m_boxes.push_back(box);
    }
    void Finish() {
        Flush();
        if (!m_stretched) m_layout->addStretch(1);
    }
    bool Stretched() const { return m_stretched; }

private:
    void Flush() {
        FlushCells();
        FlushButtons();
        FlushBoxes();
    }

    // Groups that follow one another stand side by side while a row has room for them, so
    // that a form of many groups stays on screen.
    void FlushBoxes() {
        QHBoxLayout* row = nullptr;
        int used = 0;
        for (QWidget* box : m_boxes) {
            const int width = WidthOf(box);
            if (!row || used + kSpacing + width > kRowWidth) {
                row = new QHBoxLayout;
                row->setSpacing(kSpacing);
                m_layout->addLayout(row);
                used = -kSpacing;
            }
            row->addWidget(box, 1);
            used += kSpacing + width;
        }
        m_boxes.clear();
    }

    // The width a group needs: its controls', and for a report list or tree the width of all
    // its columns.
    static int WidthOf(QWidget* box) {
        int width = box->sizeHint().width();
        for (const QTreeView* tree : box->findChildren<QTreeView*>())
            width = std::max(width, tree->header()->length() + 2 * tree->frameWidth() +
                                        tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                        4 * kMargin);
        return width;
    }

    void FlushButtons() {
        if (m_buttons.empty()) return;
        auto* row = new QHBoxLayout;
        for (QWidget* button : m_buttons) row->addWidget(button);
        row->addStretch(1);
        m_layout->addLayout(row);
        m_buttons.clear();
    }

    // Few fields stand in one column; many in two or three, so a page stays on screen.
    void FlushCells() {
        if (m_cells.empty()) return;
        int pairs = m_cells.size() <= 6 ? 1 : m_cells.size() <= 24 ? 2 : 3;
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(kSpacing);
        for (int pair = 0; pair < pairs; ++pair) grid->setColumnStretch(2 * pair + 1, 1);
        // A single column of fields keeps a form's width rather than spanning the pane.
        if (pairs == 1) grid->setColumnStretch(2, 2);
        int row = 0, pair = 0;
        for (const Cell& cell : m_cells) {
            if ((cell.newRow || cell.wide) && pair > 0) ++row, pair = 0;
            QWidget* field = cell.field;
            if (cell.spin || !cell.buttons.empty()) {
                auto* holder = new QWidget(m_host);
                auto* line = new QHBoxLayout(holder);
                line->setContentsMargins(0, 0, 0, 0);
                line->setSpacing(cell.buttons.empty() ? 1 : 4);
                if (field) line->addWidget(field, 1);
                if (cell.spin) line->addWidget(cell.spin);
                for (QWidget* button : cell.buttons) line->addWidget(button);
                field = holder;
            }
            if (cell.label) grid->addWidget(cell.label, row, 2 * pair, Qt::AlignRight | Qt::AlignVCenter);
            // A text in a single column may run on over the column that keeps the form's width.
            int span = pairs == 1 && !cell.isField ? 2 : cell.wide ? 2 * pairs - 1 : 1;
            if (field) grid->addWidget(field, row, 2 * pair + 1, 1, span);
            if (cell.field && pairs == 1 && cell.isField)
                cell.field->setMinimumWidth(std::max(240, cell.field->minimumWidth()));
            if (cell.wide || ++pair == pairs) ++row, pair = 0;
        }
        m_layout->addLayout(grid);
        m_cells.clear();
    }

    QWidget* m_host;
    QVBoxLayout* m_layout;
    std::vector<Cell> m_cells;
    std::vector<QWidget*> m_buttons;
    std::vector<QWidget*> m_boxes;
    bool m_stretched = false;
};

}  // namespace

std::vector<std::unique_ptr<Control>> BuildControls(QWidget* host, std::span<const ControlSpec> table) {
    std::vector<std::unique_ptr<Control>> controls;
    auto* outer = CompactLayout(host);
    std::vector<Area> areas{Area(host, outer)};
    std::vector<QGroupBox*> boxes;
    QButtonGroup* radios = nullptr;
    QWidget* pendingLabel = nullptr;  // a static text or check box waiting for a label-less field
    Control* lastField = nullptr;

    auto releasePending = [&] {
        if (pendingLabel) areas.back().AddCell({nullptr, pendingLabel});
        pendingLabel = nullptr;
    };

    for (std::size_t index = 0; index < table.size(); ++index) {
        const ControlSpec& spec = table[index];
        if (spec.kind != Kind::Radio) radios = nullptr;
        if (spec.kind == Kind::GroupEnd) {
            releasePending();
            if (areas.size() > 1) {
                areas.back().Finish();
                areas.pop_back();
            }
            continue;
        }
        Area& area = areas.back();
        auto control = MakeControl(spec, area.Host());
        QWidget* widget = control->Widget();
        std::string label = spec.label ? spec.label : "";
        // A frame's text only marks the placeholder that a sheet or pane covers.
        bool labelled =
            !label.empty() && spec.kind != Kind::Frame && (IsField(spec.kind) || IsFullWidth(spec));
        if (IsList(spec.kind)) GiveListItsRows(static_cast<QAbstractItemView*>(widget));
        if (auto* line = qobject_cast<QLineEdit*>(widget); line && spec.chars > 0)
            GiveEditItsCharacters(line, spec.chars);

        if (spec.kind == Kind::Spin) {
            static_cast<SpinCtrl*>(control.get())->SetBuddy(lastField);
            area.AttachSpin(widget);
        } else if (spec.kind == Kind::Group) {
            releasePending();
            auto* box = static_cast<QGroupBox*>(widget);
            area.AddArea(box);
            areas.emplace_back(box, CompactLayout(box));
        } else if (spec.kind == Kind::Button) {
            releasePending();
            if (!IsBetweenCells(table, index) || !area.AttachButton(widget)) area.AddButton(widget);
        } else if (IsFullWidth(spec)) {
            releasePending();
            area.AddFullWidth(labelled ? new QLabel(ToQ(label), area.Host()) : nullptr, widget);
        } else if (IsField(spec.kind)) {
            QWidget* caption = labelled ? new QLabel(ToQ(label), area.Host()) : pendingLabel;
            // A field that is never shown keeps its caption out of sight with it.
            if (labelled && (spec.flags & Flag::Hidden)) caption->hide();
            if (labelled) releasePending();
            pendingLabel = nullptr;
            area.AddCell({caption, widget, nullptr, bool(spec.flags & Flag::NewRow),
                          bool(spec.flags & Flag::Wide), true});
            lastField = control.get();
        } else {
            // Static texts, check boxes, radio buttons and icons may caption the next field.
            releasePending();
            if (spec.kind == Kind::Radio) {
                if (!radios) radios = new QButtonGroup(area.Host());
                radios->addButton(static_cast<QAbstractButton*>(widget));
            }
            bool wide = (spec.flags & (Flag::Center | Flag::Wide)) != 0;
            if (wide || spec.kind == Kind::Radio)
                area.AddCell({nullptr, widget, nullptr, bool(spec.flags & Flag::NewRow), wide});
            else
                pendingLabel = widget;
            lastField = control.get();
        }
        if (spec.flags & Flag::Hidden) widget->hide();
        if (spec.flags & Flag::Disabled) widget->setEnabled(false);
        controls.push_back(std::move(control));
    }
    releasePending();
    while (areas.size() > 1) {
        areas.back().Finish();
        areas.pop_back();
    }
    areas.back().Finish();
    return controls;
}

}  // namespace ui
