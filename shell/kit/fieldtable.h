// Field tables: a form's controls declared once, each row with the record member it shows, its
// range, the text of its change record and whether it writes. From one table the kit derives the
// control table, the data exchange, the spin ranges, the changed colour, the copy of the edits
// into a record, the action records of changes and the write gate.
//
//   constexpr kit::Field<AccountRecord> kFields[] = {
//       {IDC_TITLE, ui::Kind::Static, "Account"},                        // a plain control
//       kit::Number<&AccountRecord::level>({IDC_LEVEL, ui::Kind::NumberEdit, "Level"}, 0, 99,
//                                          "Account Level"),              // bound and recorded
//       kit::Text<&AccountRecord::name>({IDC_NAME, ui::Kind::Edit, "Name"}),
//   };
//   kit::Writes({IDC_APPLY, ui::Kind::Button, "Apply"}),               // gated by the level
//   kit::FieldTable<AccountRecord> m_fields{{kFields}};  // fragments compose: {{kFilter, kFields}}
//   constexpr int kRecordOrder[] = {IDC_NAME, IDC_LEVEL};  // change records in an order of
//   kit::FieldTable<AccountRecord> ordered{{kFields}, {}, kRecordOrder};  // their own
//
// A bound row whose control is not read-only is writable: its value is what TakeEdits copies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/controlspec.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/spinctrl.h"
#include "platform/ui/window.h"

namespace kit {

// The colour of a changed field's text, and the field's background.
constexpr std::uint32_t kChangedText = 0x000000F0, kChangedBackground = 0x00FFFFFF;

enum class FieldKind {
    Plain,   // no binding: a label, a button, a list, or a control the form exchanges itself
    Number,  // an edit showing an integer in decimal
    Text,    // an edit showing a text
    Check,   // a check box showing 0 or 1
    Choice,  // a drop-down list whose selected row's item data is the value
    Shown,   // a read-only edit showing a text made from the record
};

// How a field reads and writes an integer of its record.
template <class Record>
struct NumberAccess {
    long long (*get)(const Record&);
    void (*set)(Record&, long long);
    long long min, max;
};

template <class Record>
struct Field {
    ui::ControlSpec control;
    FieldKind kind = FieldKind::Plain;
    NumberAccess<Record> number{};
    std::string Record::* text = nullptr;
    std::string (*shown)(const Record&) = nullptr;
    // The change record's subject ("Character Level"); null when a change is not recorded.
    const char* change = nullptr;
    // Whether the control writes to a database, so that it follows the page's write gate.
    bool writes = false;

    constexpr Field(int id, ui::Kind kind, const char* label = "", unsigned flags = ui::Flag::None,
                    const char* columns = "")
        : control{id, kind, label, flags, columns} {}
    constexpr explicit Field(const ui::ControlSpec& spec) : control(spec) {}
};

template <class T>
struct MemberTraits;
template <class C, class M>
struct MemberTraits<M C::*> {
    using Record = C;
    using Type = M;
};
template <auto Member>
using RecordOf = typename MemberTraits<decltype(Member)>::Record;
template <auto Member>
using TypeOf = typename MemberTraits<decltype(Member)>::Type;

// The integer member, with its type's range.
template <auto Member>
constexpr NumberAccess<RecordOf<Member>> MemberNumber() {
    using Record = RecordOf<Member>;
    using Type = TypeOf<Member>;
    return {[](const Record& r) { return static_cast<long long>(r.*Member); },
            [](Record& r, long long value) { r.*Member = static_cast<Type>(value); },
            static_cast<long long>(std::numeric_limits<Type>::min()),
            static_cast<long long>(std::numeric_limits<Type>::max())};
}

// Element Index of an array member.
template <auto Member, std::size_t Index>
constexpr NumberAccess<RecordOf<Member>> ElementNumber() {
    using Record = RecordOf<Member>;
    using Type = std::remove_cvref_t<decltype((std::declval<Record&>().*Member)[Index])>;
    return {[](const Record& r) { return static_cast<long long>((r.*Member)[Index]); },
            [](Record& r, long long value) { (r.*Member)[Index] = static_cast<Type>(value); },
            static_cast<long long>(std::numeric_limits<Type>::min()),
            static_cast<long long>(std::numeric_limits<Type>::max())};
}

template <class Record>
constexpr Field<Record> Bound(const ui::ControlSpec& spec, FieldKind kind,
                              NumberAccess<Record> access, const char* change) {
    Field<Record> field(spec);
    field.kind = kind;
    field.number = access;
    field.change = change;
    return field;
}

template <auto Member>
constexpr Field<RecordOf<Member>> Number(const ui::ControlSpec& spec, const char* change = nullptr) {
    return Bound(spec, FieldKind::Number, MemberNumber<Member>(), change);
}
template <auto Member>
constexpr Field<RecordOf<Member>> Number(const ui::ControlSpec& spec, long long min, long long max,
                                         const char* change = nullptr) {
    auto access = MemberNumber<Member>();
    access.min = min;
    access.max = max;
    return Bound(spec, FieldKind::Number, access, change);
}
template <auto Member>
constexpr Field<RecordOf<Member>> Check(const ui::ControlSpec& spec, const char* change = nullptr) {
    return Bound(spec, FieldKind::Check, MemberNumber<Member>(), change);
}
template <class Record>
constexpr Field<Record> Choice(const ui::ControlSpec& spec, NumberAccess<Record> access,
                               const char* change = nullptr) {
    return Bound(spec, FieldKind::Choice, access, change);
}
template <auto Member>
constexpr Field<RecordOf<Member>> Text(const ui::ControlSpec& spec, const char* change = nullptr) {
    Field<RecordOf<Member>> field(spec);
    field.kind = FieldKind::Text;
    field.text = Member;
    field.change = change;
    return field;
}
template <class Record>
constexpr Field<Record> Shown(const ui::ControlSpec& spec, std::string (*show)(const Record&)) {
    Field<Record> field(spec);
    field.kind = FieldKind::Shown;
    field.shown = show;
    return field;
}

// A control that writes (an Apply or Delete button): enabled only for levels the page's
// authority row allows: kit::Writes<Record>({IDC_APPLY, ui::Kind::Button, "Apply"}).
template <class Record>
constexpr Field<Record> Writes(Field<Record> field) {
    field.writes = true;
    return field;
}

// How a table's change records read: prefix, subject, between, before, then, after. The
// default reads "Character Fame, Before 0, After 250".
struct ChangeFormat {
    const char* prefix = "";
    const char* between = ", Before ";
    const char* then = ", After ";
};

// What the kit does to controls, apart from any record.
namespace detail {
// An edit's text as a number; empty text or rubbish reads as nothing, so that it always counts
// as changed.
bool ParseNumber(const std::string& text, long long& value);
// Selects the row whose item data is value; a value without a row is added as its number, so
// that it is kept as it is.
void ShowChoice(ui::Window& window, int id, long long value);
// The item data of the selected row; false when no row is selected.
bool ChosenValue(const ui::Window& window, int id, long long& value);
void Mark(ui::Window& window, int id, bool changed);
std::string ChangeText(const ChangeFormat& format, const char* subject, const std::string& before,
                       const std::string& after);
// Whether the kind binds the control to the record.
constexpr bool IsBound(FieldKind kind) { return kind != FieldKind::Plain && kind != FieldKind::Shown; }
// The notification a bound control of the kind sends when the operator changes it.
ui::Event ChangeEvent(FieldKind kind);
}  // namespace detail

template <class Record>
class FieldTable {
public:
    using Rows = std::span<const Field<Record>>;

    // The rows of the fragments, in order; their change records read as format says. Where a
    // page's records keep an order of their own, recordOrder holds the ids of its recorded rows
    // in that order; recorded rows it does not name follow in the rows' order.
    FieldTable(std::initializer_list<Rows> fragments, ChangeFormat format = {},
               std::span<const int> recordOrder = {})
        : m_format(format) {
        for (Rows rows : fragments) {
            for (const Field<Record>& field : rows) {
                m_fields.push_back(field);
                m_controls.push_back(field.control);
            }
        }
        for (int id : recordOrder)
            for (std::size_t row = 0; row < m_fields.size(); ++row)
                if (m_fields[row].control.id == id && m_fields[row].change)
                    m_recorded.push_back(row);
        for (std::size_t row = 0; row < m_fields.size(); ++row)
            if (m_fields[row].change && std::ranges::find(m_recorded, row) == m_recorded.end())
                m_recorded.push_back(row);
    }

    std::span<const ui::ControlSpec> Controls() const { return m_controls; }

    // Shows the record in the bound controls, or reads them into it, with the fields' ranges.
    void Exchange(ui::DataExchange& dx, Record& record) const {
        for (const Field<Record>& field : m_fields) {
            const int id = field.control.id;
            switch (field.kind) {
                case FieldKind::Plain: break;
                case FieldKind::Number: {
                    long long value = field.number.get(record);
                    dx.Text(id, value, field.number.min, field.number.max);
                    if (dx.Saving() && !dx.Failed()) field.number.set(record, value);
                    break;
                }
                case FieldKind::Check: {
                    int value = field.number.get(record) != 0;
                    dx.Check(id, value);
                    if (dx.Saving()) field.number.set(record, value);
                    break;
                }
                case FieldKind::Choice: {
                    long long value = field.number.get(record);
                    if (!dx.Saving())
                        detail::ShowChoice(dx.Target(), id, value);
                    else if (detail::ChosenValue(dx.Target(), id, value))
                        field.number.set(record, value);
                    break;
                }
                case FieldKind::Text: dx.Text(id, record.*field.text); break;
                case FieldKind::Shown:
                    if (!dx.Saving()) dx.Target().SetItemText(id, field.shown(record));
                    break;
            }
        }
    }

    // Each spin takes the range of the number field just before it, its buddy.
    void SetSpinRanges(ui::Window& window) const {
        for (std::size_t i = 1; i < m_fields.size(); ++i) {
            const Field<Record>& buddy = m_fields[i - 1];
            if (m_fields[i].control.kind == ui::Kind::Spin && buddy.kind == FieldKind::Number)
                window.Spin(m_fields[i].control.id)
                    .SetRange(static_cast<int>(buddy.number.min),
                              static_cast<int>(buddy.number.max));
        }
    }

    // The ids of the bound controls, each with the notification it sends when it changes, so
    // that a page marks its changes as the operator types.
    template <class Visit>
    void ForEachBound(Visit visit) const {
        for (const Field<Record>& field : m_fields)
            if (detail::IsBound(field.kind))
                visit(field.control.id, detail::ChangeEvent(field.kind));
    }

    // Copies the values of the writable rows from shown into target; what the page does not let
    // the operator change stays as target has it.
    void TakeEdits(const Record& shown, Record& target) const {
        for (const Field<Record>& field : m_fields) {
            if (!detail::IsBound(field.kind) || (field.control.flags & ui::Flag::ReadOnly)) continue;
            if (field.kind == FieldKind::Text)
                target.*field.text = shown.*field.text;
            else
                field.number.set(target, field.number.get(shown));
        }
    }

    // Enables the rows that write when allowed, and disables them otherwise.
    void EnableWrites(ui::Window& window, bool allowed) const {
        for (const Field<Record>& field : m_fields)
            if (field.writes) window.EnableItem(field.control.id, allowed);
    }

    // Draws every bound control whose shown value differs from the loaded record's in the
    // changed colour, and the others in their usual colours.
    void MarkChanges(ui::Window& window, const Record& loaded) const {
        for (const Field<Record>& field : m_fields) {
            const int id = field.control.id;
            long long value = 0;
            switch (field.kind) {
                case FieldKind::Plain:
                case FieldKind::Shown: break;
                case FieldKind::Number:
                    detail::Mark(window, id,
                                 !detail::ParseNumber(window.GetItemText(id), value) ||
                                     value != field.number.get(loaded));
                    break;
                case FieldKind::Check:
                    detail::Mark(window, id,
                                 window.Item(id).GetCheck() != (field.number.get(loaded) != 0));
                    break;
                case FieldKind::Choice:
                    detail::Mark(window, id,
                                 !detail::ChosenValue(window, id, value) ||
                                     value != field.number.get(loaded));
                    break;
                case FieldKind::Text:
                    detail::Mark(window, id, window.GetItemText(id) != loaded.*field.text);
                    break;
            }
        }
    }

    // The change text of each recorded field that differs between the records, in the record
    // order: one action record each.
    std::vector<std::string> ChangeTexts(const Record& before, const Record& after) const {
        std::vector<std::string> texts;
        for (std::size_t row : m_recorded) {
            const Field<Record>& field = m_fields[row];
            if (field.kind == FieldKind::Text) {
                if (before.*field.text != after.*field.text)
                    texts.push_back(detail::ChangeText(m_format, field.change, before.*field.text,
                                                       after.*field.text));
            } else if (field.number.get) {
                const long long was = field.number.get(before), is = field.number.get(after);
                if (was != is)
                    texts.push_back(detail::ChangeText(m_format, field.change, std::to_string(was),
                                                       std::to_string(is)));
            }
        }
        return texts;
    }

private:
    ChangeFormat m_format;
    std::vector<Field<Record>> m_fields;
    std::vector<ui::ControlSpec> m_controls;
    // The recorded rows, in the order of their change records.
    std::vector<std::size_t> m_recorded;
};

}  // namespace kit
