// A list box: strings with item data, one or several selected, optionally drawn in the
// colours that a rule derives from each item's data.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/control.h"

class QListWidget;

namespace ui {

class ListBoxCtrl : public Control {
public:
    ListBoxCtrl(const ControlSpec& spec, QWidget* parent);

    void ResetContent();
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);
    int GetCount() const;
    std::string GetText(int index) const;
    int SetCurSel(int index);
    int GetCurSel() const;
    // Several-selection lists: select or clear one item (index -1: all of them).
    void SetSel(int index, bool select = true);
    bool GetSel(int index) const;
    std::vector<int> GetSelItems() const;
    int FindStringExact(std::string_view text, int start = -1) const;
    void SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;

    // The text colour of an item from its data, whether it is selected and whether the list
    // is enabled (colours 0x00BBGGRR); the list redraws with it at once.
    using TextColorRule = std::function<std::uint32_t(std::uintptr_t data, bool selected, bool enabled)>;
    void SetTextColorRule(TextColorRule rule);
    void Redraw();

    // As the user's choice: selects and raises SelChange.
    void Choose(int index);

private:
    QListWidget* Box() const;
    bool m_sorted;
    bool m_quiet = false;
};

}  // namespace ui
