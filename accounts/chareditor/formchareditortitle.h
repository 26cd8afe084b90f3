// The character editor's title page: the titles the loaded character has gained and the ones
// it has not, moves between the two, and the write of the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/colorlistbox.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorTitle : public kit::OperatorPage {
public:
    static constexpr int IDC_GAINED = 1069, IDC_REMAINING = 1070, IDC_GAIN = 1071,
                         IDC_REMOVE = 1074, IDC_GAIN_ALL = 1075, IDC_REMOVE_ALL = 1076,
                         IDC_APPLY = 1293;
    static constexpr int kTypes = 60, kElements = 4;
    // The item data that draws the current title red.
    static constexpr std::uintptr_t kCurrentColor = 240;

    CFormCharEditorTitle(ConsoleContext& console, CharEditorHost& host);
    ~CFormCharEditorTitle() override;

    // The titles to show; null empties both lists and leaves nothing to write.
    void SetTitleRecord(const TitleRecord* titles);
    const TitleRecord* ShownRecord() const { return m_titles; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnGain();
    void OnRemove();
    void OnApply();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    static constexpr std::uint8_t kNotHeld = 0xFF;
    static int Cell(int type, int element) { return type * kElements + element; }

    void MarkGained();
    // Empties both lists, then fills them from the grid when titles are loaded.
    void FillLists();
    void ClearLists();
    void FillGainedList();
    void FillRemainingList();
    // Calls change(type, element) for every selected item of the list box; false when none.
    template <class Change>
    bool ForSelected(int listId, Change change);
    void SetAll(std::int8_t gained);
    void DeleteTitles(CGameDB& db, std::uint32_t charNo);
    void WriteTitles(CGameDB& db, std::uint32_t charNo);
    CharEditorHost& m_host;
    const TitleRecord* m_titles = nullptr;
    std::unique_ptr<CColorListBox> m_gainedColors;
    // Per (type, element): 1 gained, 0 not; and the value the loaded record held, if any.
    std::array<std::int8_t, kTypes * kElements> m_gained{};
    std::array<std::uint8_t, kTypes * kElements> m_heldValue{};
    std::uint8_t m_currentType = 0, m_currentElement = 0;
    bool m_mayWrite = false;
};
