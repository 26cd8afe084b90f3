// A drop-down list or editable drop-down combo: strings with item data and a current
// selection. Selecting from code raises no notification; a user's choice raises SelChange, Enter
// in a combo's edit raises KeyDown, and the focus leaving it raises KillFocus.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"

class QComboBox;

namespace ui {

class ComboCtrl : public Control {
public:
    ComboCtrl(const ControlSpec& spec, QWidget* parent);

    void ResetContent();
    // The new item's index (sorted position for a sorted combo). Adding an item chooses none,
    // leaves the edit's text as it was and raises no notification; a chosen item stays chosen.
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);
    int GetCount() const;
    std::string GetLBText(int index) const;
    // -1 for none; a bad index clears the selection and answers -1.
    int SetCurSel(int index);
    // -1 for none, also when the user typed over the chosen item's text in a combo's edit.
    int GetCurSel() const;
    // Index of the item whose whole text equals text, from start + 1; -1 when none.
    int FindStringExact(std::string_view text, int start = -1) const;
    void SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;

    // As the user's choice: selects and raises SelChange.
    void Choose(int index);
    // As the user's moving the focus elsewhere: raises KillFocus.
    void LeaveFocus();

private:
    QComboBox* Box() const;
    bool m_sorted;
};

}  // namespace ui
