/*
 * Shows a character's titles as a grid of 60 types by 4 grades (elements), split between a gained
 * list and a remaining list. MarkGained turns the loaded record into the m_gained grid and
 * remembers each held title's value. Every move between the lists edits only that grid and then
 * rebuilds both lists from it. Apply deletes the removed titles from the database, writes every
 * gained one, and asks the host to reload the character. Only a pointer to the record is kept, so
 * the record has to stay alive while it is shown.
 */
#include "accounts/chareditor/formchareditortitle.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "platform/ui/listboxctrl.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = CFormCharEditorTitle;
using ui::Flag::NewRow;

// The list boxes are sorted, so an item's index says nothing about its cell; ForSelected reads the
// cell back from the item text. Apply starts disabled until the operator level allows writes.
constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_GAINED, ui::Kind::ListBox, "Gained Title", ui::Flag::Sort | ui::Flag::MultiSelect},
    {Page::IDC_GAIN, ui::Kind::Button, "<"},
    {Page::IDC_REMOVE, ui::Kind::Button, ">"},
    {Page::IDC_GAIN_ALL, ui::Kind::Button, "<<"},
    {Page::IDC_REMOVE_ALL, ui::Kind::Button, ">>"},
    {Page::IDC_REMAINING, ui::Kind::ListBox, "Remain Title",
     ui::Flag::Sort | ui::Flag::MultiSelect},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::Disabled | NewRow},
};
constexpr std::uint8_t kNewTitleValue = 2;

// Packs a title the way the loaded entries hold it: type in bits 0-7, element from bit 8, value
// from bit 14. Example: type 5, element 2, value 2 gives 5 | 512 | 32768 = 33285.
std::uint16_t TitleCode(int type, int element, int value = 0) {
    return static_cast<std::uint16_t>(type | element << 8 | value << 14);
}

// Gives text such as "05 - 02 - name". ForSelected splits it on '-' to recover the type and
// element, so the first two fields have to stay plain numbers.
std::string TitleText(int type, int element) {
    return FormatText(
        "%02d - %02d - %s", type, element,
        GetCharacterTitleName(static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(element))
            .c_str());
}

}  // namespace

CFormCharEditorTitle::CFormCharEditorTitle(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Title", console), m_host(host) {}

CFormCharEditorTitle::~CFormCharEditorTitle() = default;

std::span<const ui::ControlSpec> CFormCharEditorTitle::ControlTable() const { return kControls; }

void CFormCharEditorTitle::ConnectHandlers() {
    On(IDC_GAIN, ui::Event::Clicked, &CFormCharEditorTitle::OnGain);
    On(IDC_REMOVE, ui::Event::Clicked, &CFormCharEditorTitle::OnRemove);
    On(IDC_GAIN_ALL, ui::Event::Clicked, [this](const ui::Notify&) { SetAll(1); });
    On(IDC_REMOVE_ALL, ui::Event::Clicked, [this](const ui::Notify&) { SetAll(0); });
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorTitle::OnApply);
}

// The colour list box wraps the gained list so that the kCurrentColor item data draws the current
// title. The apply button takes the write flag that may have been set before the page existed.
void CFormCharEditorTitle::OnInitDialog() {
    m_gainedColors = std::make_unique<CColorListBox>(ListBox(IDC_GAINED));
    FillLists();
    EnableItem(IDC_APPLY, m_mayWrite);
}

// May be called before the page is created; OnInitDialog then applies the stored flag.
void CFormCharEditorTitle::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    if (IsCreated()) EnableItem(IDC_APPLY, m_mayWrite);
}

// The grid is rebuilt at once, even before the page is created, so the lists come out right when
// OnInitDialog fills them.
void CFormCharEditorTitle::SetTitleRecord(const TitleRecord* titles) {
    m_titles = titles;
    MarkGained();
    if (IsCreated()) FillLists();
}

// Example: entry 33285 marks cell (5, 2) gained with held value 2. The current title comes from
// the type 0 fields, not from the entries.
void CFormCharEditorTitle::MarkGained() {
    m_gained.fill(0);
    m_heldValue.fill(kNotHeld);
    if (!m_titles) return;
    m_currentType = m_titles->type0Element0;
    m_currentElement = m_titles->type0Element1;
    // A count above the capacity reads only kEntryCapacity entries.
    const std::size_t count = std::min<std::size_t>(m_titles->count, TitleRecord::kEntryCapacity);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t entry = m_titles->entries[i];
        const int type = entry & 0xFF, element = (entry >> 8) & 0x3F;
        // Titles outside the grid stay as they are.
        if (type >= kTypes || element >= kElements) continue;
        m_gained[Cell(type, element)] = 1;
        m_heldValue[Cell(type, element)] = static_cast<std::uint8_t>(entry >> 14);
    }
}

void CFormCharEditorTitle::FillLists() {
    ClearLists();
    if (!m_titles) return;
    FillGainedList();
    FillRemainingList();
}

void CFormCharEditorTitle::ClearLists() {
    ListBox(IDC_GAINED).ResetContent();
    ListBox(IDC_REMAINING).ResetContent();
}

void CFormCharEditorTitle::FillGainedList() {
    ui::ListBoxCtrl& gained = ListBox(IDC_GAINED);
    // Type 0 is skipped here and in WriteTitles, so its cells are never shown or written.
    for (int type = 1; type < kTypes; ++type)
        for (int element = 0; element < kElements; ++element) {
            if (!m_gained[Cell(type, element)]) continue;
            // With sorting, AddString returns the item's sorted position, and that is where the
            // colour data has to go.
            const int at = gained.AddString(TitleText(type, element));
            if (type == m_currentType && element == m_currentElement)
                gained.SetItemData(at, kCurrentColor);
        }
}

void CFormCharEditorTitle::FillRemainingList() {
    ui::ListBoxCtrl& remaining = ListBox(IDC_REMAINING);
    for (int type = 1; type < kTypes; ++type)
        for (int element = 0; element < kElements; ++element)
            if (!m_gained[Cell(type, element)]) remaining.AddString(TitleText(type, element));
}

template <class Change>
bool CFormCharEditorTitle::ForSelected(int listId, Change change) {
    const ui::ListBoxCtrl& list = ListBox(listId);
    const std::vector<int> selected = list.GetSelItems();
    for (int index : selected) {
        std::vector<std::string> pieces;
        CSortList::Split(list.GetText(index), &pieces, '-');
        // Items whose text lacks two '-' fields are skipped, and numbers outside the grid are
        // ignored.
        if (pieces.size() < 2) continue;
        const int type = std::atoi(pieces[0].c_str()), element = std::atoi(pieces[1].c_str());
        if (type >= 0 && type < kTypes && element >= 0 && element < kElements)
            change(type, element);
    }
    // True when anything was selected, even if no item parsed.
    return !selected.empty();
}

void CFormCharEditorTitle::OnGain() {
    // Gaining a grade gains every lower grade of its type.
    const bool any = ForSelected(IDC_REMAINING, [this](int type, int element) {
        // Example: gaining element 2 of type 5 marks elements 0, 1 and 2.
        for (int e = 0; e <= element; ++e) m_gained[Cell(type, e)] = 1;
    });
    if (any) FillLists();
}

void CFormCharEditorTitle::OnRemove() {
    // Removing a grade removes every higher grade of its type.
    const bool any = ForSelected(IDC_GAINED, [this](int type, int element) {
        // Example: removing element 1 of type 5 clears elements 1, 2 and 3.
        for (int e = element; e < kElements; ++e) m_gained[Cell(type, e)] = 0;
    });
    if (any) FillLists();
}

// Fills the whole grid, type 0 included, but leaves m_heldValue alone. Titles that the record held
// therefore keep their values when they are written back.
void CFormCharEditorTitle::SetAll(std::int8_t gained) {
    m_gained.fill(gained);
    FillLists();
}

// Nothing happens without a loaded record or a database. Deletion runs before writing.
void CFormCharEditorTitle::OnApply() {
    if (!m_titles) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const std::uint32_t charNo = m_host.LoadedCharNo();
    DeleteTitles(*db, charNo);
    WriteTitles(*db, charNo);
    m_host.ReloadCharacter();
}

void CFormCharEditorTitle::DeleteTitles(CGameDB& db, std::uint32_t charNo) {
    // The gained titles the operator removed, in record order, each once: at most one per
    // cell of the grid.
    std::vector<int> deletions;
    const std::size_t count = std::min<std::size_t>(m_titles->count, TitleRecord::kEntryCapacity);
    for (std::size_t i = 0; i < count; ++i) {
        const int type = m_titles->entries[i] & 0xFF, element = (m_titles->entries[i] >> 8) & 0x3F;
        // Entries outside the grid, or still gained, are not deleted.
        if (type >= kTypes || element >= kElements || m_gained[Cell(type, element)]) continue;
        if (std::find(deletions.begin(), deletions.end(), Cell(type, element)) == deletions.end())
            deletions.push_back(Cell(type, element));
    }
    // Backwards, so that a type's higher grades go first.
    for (auto it = deletions.rbegin(); it != deletions.rend(); ++it) {
        const auto type = static_cast<std::uint8_t>(*it / kElements);
        const auto element = static_cast<std::uint8_t>(*it % kElements);
        // The delete code carries value 0, so only the type and element identify the title. After
        // each delete the type's value is set to the table value of the deleted grade, or to 0 for
        // grade 0. The last call for a type, which is its lowest removed grade, decides that
        // value.
        db.DeleteTitle(charNo, TitleCode(type, element));
        db.SetTitleValue(charNo, type,
                         element > 0 ? g_CharacterTitleTable.GetTitleValue(type, element) : 0);
    }
}

// Every gained title is written, whether it changed or not.
void CFormCharEditorTitle::WriteTitles(CGameDB& db, std::uint32_t charNo) {
    for (int type = 1; type < kTypes; ++type) {
        for (int element = 0; element < kElements; ++element) {
            if (!m_gained[Cell(type, element)]) continue;
            // A title the character held keeps its value; a new one takes the gained value.
            const std::uint8_t held = m_heldValue[Cell(type, element)];
            db.SetTitle(charNo, TitleCode(type, element, held == kNotHeld ? kNewTitleValue : held));
            const auto t = static_cast<std::uint8_t>(type), e = static_cast<std::uint8_t>(element);
            // Elements rise in this loop, so each type's value ends as the table value of its
            // highest gained grade.
            db.SetTitleValue(charNo, t, g_CharacterTitleTable.GetTitleValue(t, e));
        }
    }
}
