/*
 * Control-level work behind FieldTable, apart from any record: reading a number edit or a
 * drop-down's selected item data, putting a value into a drop-down, colouring a field by whether
 * it changed and building one change record's text.
 */
#include "shell/kit/fieldtable.h"

#include <cstdlib>

#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"

namespace kit::detail {

bool ParseNumber(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    // Only a full parse succeeds: "42" gives true, while "42x" stops at the x and gives false.
    return *end == '\0';
}

void ShowChoice(ui::Window& window, int id, long long value) {
    ui::ComboCtrl& list = window.Combo(id);
    for (int index = 0; index < list.GetCount(); ++index) {
        if (static_cast<long long>(list.GetItemData(index)) == value) {
            list.SetCurSel(index);
            return;
        }
    }
    // No row carries the value, so a row labelled with its number is added and selected, and a
    // later save finds it selected.
    const int index = list.AddString(std::to_string(value));
    list.SetItemData(index, static_cast<std::uintptr_t>(value));
    list.SetCurSel(index);
}

bool ChosenValue(const ui::Window& window, int id, long long& value) {
    const ui::ComboCtrl& list = window.Combo(id);
    const int index = list.GetCurSel();
    if (index < 0) return false;
    value = static_cast<long long>(list.GetItemData(index));
    return true;
}

void Mark(ui::Window& window, int id, bool changed) {
    if (changed)
        window.Item(id).SetColors(kChangedText, kChangedBackground);
    else
        window.Item(id).ResetColors();
}

std::string ChangeText(const ChangeFormat& format, const char* subject, const std::string& before,
                       const std::string& after) {
    // With the default format, subject "Level", before "0" and after "5" give "Level, Before 0,
    // After 5".
    return FormatText("%s%s%s%s%s%s", format.prefix, subject, format.between, before.c_str(),
                      format.then, after.c_str());
}

ui::Event ChangeEvent(FieldKind kind) {
    switch (kind) {
        case FieldKind::Check: return ui::Event::Clicked;
        case FieldKind::Choice: return ui::Event::SelChange;
        default: return ui::Event::Changed;
    }
}

}  // namespace kit::detail
