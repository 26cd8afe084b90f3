/*
 * Shows the friend list handed in by ShowFriends as a sortable report, one row per friend, and
 * acts on the chosen row. Clicks and sorts update m_chosenRow, and ChosenFriend turns that row
 * into a record through the row's item data, which holds the friend's index in the list, so a sort
 * does not mix rows and records. View asks the host to open the friend. Delete removes the
 * friendship in the loaded character's database, writes an action record and has the host reload
 * the character.
 */
#include "accounts/chareditor/formchareditorfriend.h"

#include <cstdlib>

#include "foundation/db/timestamp.h"
#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormCharEditorFriend;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,30,2;ID,90,1;CLASS,60,1;LEVEL,40,1;LOCATION,70,1;LAST LOGIN,120;JOIN,40,1"},
    {Page::IDC_VIEW, ui::Kind::Button, "View", ui::Flag::NewRow},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", ui::Flag::Disabled},
};
constexpr MsgRow kDeletedRow = 123, kNoFriendChosenRow = 273, kDeleteFailedRow = 274;
constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;

// The class name lies at bytes 5 to 52 of the class's table record. An unknown class, or a record
// shorter than 53 bytes, gives an empty name, and the text is cut at 48 bytes before conversion.
std::string ClassName(std::uint8_t characterClass) {
    if (characterClass >= g_ClassNameTable.RecordCount() ||
        g_ClassNameTable.GetRecordSize(characterClass) < kClassNameOffset + kClassNameBytes)
        return {};
    return GameTextToUtf8(BoundedText(g_ClassNameTable.GetRecord(characterClass) + kClassNameOffset,
                                      kClassNameBytes));
}

}  // namespace

CFormCharEditorFriend::CFormCharEditorFriend(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Friend", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormCharEditorFriend::ControlTable() const { return kControls; }

void CFormCharEditorFriend::ConnectHandlers() {
    On(IDC_LIST, ui::Event::ItemClick, [this](const ui::Notify& notify) {
        // A click on no row (row -1) leaves the earlier choice standing.
        if (notify.row >= 0) m_chosenRow = notify.row;
    });
    On(IDC_LIST, ui::Event::DblClick, [this](const ui::Notify& notify) {
        if (notify.row < 0) return;
        m_chosenRow = notify.row;
        OnView();
    });
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        // A sort moves the rows under the chosen one.
        m_chosenRow = -1;
        m_sorter.SortColumn(List(IDC_LIST), notify.column);
    });
    On(IDC_VIEW, ui::Event::Clicked, &CFormCharEditorFriend::OnView);
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorFriend::OnDelete);
}

void CFormCharEditorFriend::OnInitDialog() {
    ShowRows();
    EnableItem(IDC_DELETE, m_mayWrite);
}

void CFormCharEditorFriend::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    // Before the page exists only the flag is kept, and OnInitDialog enables the button from it.
    if (IsCreated()) EnableItem(IDC_DELETE, m_mayWrite);
}

void CFormCharEditorFriend::ShowFriends(const FriendList* friends) {
    m_friends = friends;
    // A refill starts again from the first row, so that no row number of the list before
    // stays chosen.
    m_chosenRow = 0;
    if (IsCreated()) ShowRows();
}

void CFormCharEditorFriend::ShowRows() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    if (!m_friends) return;
    // The declared count is capped by the rows actually stored: a count of 5 with 3 rows shows 3
    // rows.
    const std::size_t count = std::min<std::size_t>(m_friends->count, m_friends->rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const FriendRecord& row = m_friends->rows[i];
        const int at = list.AddRow({FormatText("%2d", static_cast<int>(i + 1)), row.name,
                                    ClassName(row.value6), std::to_string(row.value7), row.text,
                                    TimestampText(row.date), "0"});
        // The item data is the index into rows, so ChosenFriend still finds the right record after
        // a column sort.
        list.SetItemData(at, i);
    }
}

const FriendRecord* CFormCharEditorFriend::ChosenFriend() const {
    const ui::ReportList& list = List(IDC_LIST);
    if (!m_friends || m_chosenRow < 0 || m_chosenRow >= list.GetItemCount()) {
        ShowRow(kNoFriendChosenRow, 1);
        return nullptr;
    }
    return &m_friends->rows.at(list.GetItemData(m_chosenRow));
}

void CFormCharEditorFriend::OnView() {
    // An empty list returns at once, without the line that ChosenFriend would show.
    if (List(IDC_LIST).GetItemCount() == 0) return;
    if (const FriendRecord* chosen = ChosenFriend()) m_host.OpenCharacter(chosen->friendNo);
}

void CFormCharEditorFriend::OnDelete() {
    const FriendRecord* chosen = ChosenFriend();
    if (!chosen) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    // The row goes with the reload below: keep what the record and the reload need.
    const std::uint32_t charNo = chosen->charNo, friendNo = chosen->friendNo;
    if (!db->friends.p_Friend_Del(*db, charNo, friendNo)) {
        ShowRow(kDeleteFailedRow, 1);
        return;
    }
    std::string friendId;
    // The friend's ID is looked up after the delete, from the number kept above, only for the
    // record text.
    db->GetCharID(friendNo, friendId);
    Console().actions.Write(
        m_host.ActionRecord(m_host.LoadedWorld(), kDeleteType, FormatText("Delete Friend '%s'", friendId.c_str())),
        OpLogKind::kAll);
    m_host.ReloadCharacter();
    ShowRow(kDeletedRow);
}
