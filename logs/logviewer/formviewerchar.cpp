/*
 * Runs the "Game Data View" page, which searches the chosen world's game database for characters
 * or items with a condition the operator types. Leaving the field, operator or conjunction combo
 * appends its text to that condition. Query checks the condition and adds a not-deleted clause
 * unless deleted ones are included. It keeps the rows and their world in m_characters or m_items,
 * and the list is always rebuilt from those. That is why ticking the check box shows or hides
 * deleted ones without a new query. Choosing a row shows its text and then either the character's
 * titles in the details list or the item, opened through the host.
 */
#include "logs/logviewer/formviewerchar.h"

#include <map>

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/itemstorage.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/logquerypage.h"
#include "logs/logviewer/logwhere.h"
#include "logs/logviewer/viewercsv.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormViewerChar;
using Filter = GameDataFilter;

// The list and details columns are not listed here: SetTargetColumns and kDetailColumns set them
// at run time.
constexpr kit::Field<Filter> kFields[] = {
    {Page::IDC_TARGET, ui::Kind::DropList, "Target"},
    {Page::IDC_FIELD, ui::Kind::DropList, "Field"},
    {Page::IDC_OPERATOR, ui::Kind::Combo},
    {Page::IDC_CONJUNCTION, ui::Kind::Combo},
    kit::Check<&Filter::includeDeleted>(
        {Page::IDC_INCLUDE_DELETED, ui::Kind::Check, "Include Deleted Character"}),
    kit::Text<&Filter::condition>(
        {Page::IDC_CONDITION, ui::Kind::Edit, "Condition", ui::Flag::Wide}),
    {Page::IDC_QUERY, ui::Kind::Button, "Query", ui::Flag::Default},
    {Page::IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide},
    {Page::IDC_DETAILS, ui::Kind::ReportList, "", ui::Flag::Wide},
    {Page::IDC_ROW_TEXT, ui::Kind::Edit, "", ui::Flag::ReadOnly | ui::Flag::Wide},
};

const kit::FieldTable<Filter>& Fields() {
    static const kit::FieldTable<Filter> table{kFields};
    return table;
}

// The combo position is stored in m_filter.target and compared with kCharacters and kItems.
constexpr const char* kTargets = "Character;Item";
constexpr const char* kOperators = "= ;!= ;<= ;>= ;< ;> ;LIKE ";
constexpr const char* kConjunctions = "AND ;OR ";
// These are the field entries for the Character target. OnCbnSelchangeTarget puts them or
// kItemFields into the field combo.
constexpr const char* kCharacterFields =
    "UserNo ;CharID ;AdminLevel ;CreateDate ;Zone ;Lvl ;Experience ;LogDate ;CreateWorld ;"
    "PlayTime ;Money ;Class ;Race ;Sex ;IsDel ;DeletedDate ";
constexpr const char* kItemFields = "nItemID ;nOwner ;nStorageType ;nStorage ;dCreateDate ";
// There are 32 titles, in the order of CharacterTexts without the delete date. FillCharacterList
// compares the list's column count with this count to learn whether a DelDate column is there.
constexpr const char* kCharacterColumns[] = {
    "No",       "CharNo",   "ID",       "UserNo",     "Class",       "Race",    "Gender", "Level",
    "Exp",      "Money",    "AdmLV",    "PS",         "GS",          "AP",      "HP",     "SP",
    "HPS",      "SPS",      "Face",     "Hair",       "HairColor",   "LogZone", "X",      "Y",
    "PlayTime", "LogCount", "LastDate", "CreateDate", "CreateWorld", "Slot",    "Flag",   "IsDel"};
// The nine titles follow the order of the texts FillItemList adds.
constexpr const char* kItemColumns[] = {"No",          "ItemKey", "ItemID", "ItemName", "Owner(ID)",
                                        "StorageType", "Storage", "Date",   "Flags"};
// The details have a number column and then kTitleGrades name and value pairs, 1 + 2 * 4 = 9
// columns in all.
constexpr const char* kDetailColumns =
    "No, 30, 2;Name, 60, 0;Value, 60, 2;Name, 60, 0;Value, 60, 2;Name, 60, 0;Value, 60, 2;"
    "Name, 60, 0;Value, 60, 2";
// A centred column is as wide as its title and one character more. That is where it starts:
// the list widens a column to show its widest cell once the rows are in.
constexpr int kCharWidth = 7;
// This is the width of the DelDate column, which SetTargetColumns adds only when deleted
// characters are included.
constexpr int kDeleteDateWidth = 100;
// The grades a title type has, each a name and a value column of the details.
constexpr int kTitleGrades = 4;
// The text row is offset by the field's value, so gender 1 reads row 66 and deleted 0 reads row
// 67.
constexpr ResourceRow kGenderTextRow = 65, kDeletedTextRow = 67;

std::string WhereText(const Filter& filter, const char* notDeleted) {
    // The brackets keep an OR in the condition from taking the appended clause with it: "Lvl > 10
    // OR Zone = 3" becomes "(Lvl > 10 OR Zone = 3) AND IsDel = 0".
    return "(" + filter.condition + ")" + (filter.includeDeleted ? "" : notDeleted);
}

std::vector<std::string> CharacterTexts(std::size_t position, const ViewCharacterRow& row,
                                        const CTextTable& resource, bool withDeleteDate) {
    // The number is the row's index in m_characters plus one, so hidden rows leave gaps.
    std::vector<std::string> texts = {std::to_string(position + 1),
                                      std::to_string(row.charNo),
                                      row.charId,
                                      std::to_string(row.userNo),
                                      GetClassNameText(row.characterClass),
                                      GetRaceNameText(row.race),
                                      resource.GetText(kGenderTextRow + row.gender),
                                      std::to_string(row.level),
                                      std::to_string(row.experience),
                                      std::to_string(row.money),
                                      std::to_string(row.adminLevel),
                                      std::to_string(row.ps),
                                      std::to_string(row.gs),
                                      std::to_string(row.ap),
                                      std::to_string(row.hp),
                                      std::to_string(row.sp),
                                      std::to_string(row.hps),
                                      std::to_string(row.sps),
                                      std::to_string(row.face),
                                      std::to_string(row.hair),
                                      std::to_string(row.hairColor),
                                      row.zone,
                                      std::to_string(row.x),
                                      std::to_string(row.y),
                                      std::to_string(row.playTime),
                                      std::to_string(row.loginCount),
                                      CLogQueryPage::DateText(row.lastLogin),
                                      CLogQueryPage::DateText(row.created),
                                      std::to_string(row.createdWorld),
                                      std::to_string(row.slot),
                                      std::to_string(row.flags),
                                      resource.GetText(kDeletedTextRow + row.deleted)};
    // The delete date goes last, under the DelDate column that SetTargetColumns adds last.
    if (withDeleteDate) texts.push_back(CLogQueryPage::DateText(row.deleteDate));
    return texts;
}

std::string ItemName(std::int32_t itemId) {
    // A negative ID is not looked up. An ID without a name, such as -1, shows as "No Item
    // Information.(-1)".
    const auto name =
        itemId >= 0 ? GetItemDisplayName(static_cast<std::uint32_t>(itemId)) : std::nullopt;
    return name ? *name : FormatText("%s(%d)", "No Item Information.", itemId);
}

}  // namespace

// For each world, m_db connects the game database through WorldConnector::ConnectCharDB.
CFormViewerChar::CFormViewerChar(ConsoleContext& console, GameDataViewerHost& host)
    : kit::OperatorPage("Game Data View", console),
      m_host(host),
      m_db(console, &WorldConnector::ConnectCharDB) {}

std::span<const ui::ControlSpec> CFormViewerChar::ControlTable() const {
    return Fields().Controls();
}

void CFormViewerChar::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_filter);
    dx.ComboIndex(IDC_TARGET, m_filter.target);
}

void CFormViewerChar::ConnectHandlers() {
    On(IDC_TARGET, ui::Event::SelChange, &CFormViewerChar::OnCbnSelchangeTarget);
    for (int id : {IDC_FIELD, IDC_OPERATOR, IDC_CONJUNCTION})
        On(id, ui::Event::KillFocus, [this, id](const ui::Notify&) { AppendComboText(id); });
    On(IDC_INCLUDE_DELETED, ui::Event::Clicked, &CFormViewerChar::OnBnClickedIncludeDeleted);
    On(IDC_QUERY, ui::Event::Clicked, &CFormViewerChar::OnBnClickedQuery);
    On(IDC_CONDITION, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        if (notify.key == ui::Key::Enter) OnBnClickedQuery();
    });
    On(IDC_LIST, ui::Event::ItemClick, &CFormViewerChar::OnNMClickList);
    On(IDC_LIST, ui::Event::KeyDown, &CFormViewerChar::OnLvnKeydownList);
    // Both the result list and the details list sort on a column click.
    for (int id : {IDC_LIST, IDC_DETAILS})
        On(id, ui::Event::ColumnClick, [this, id](const ui::Notify& notify) {
            Console().sortList.SortColumn(List(id), notify.column);
        });
    On(IDC_SAVE, ui::Event::Clicked, &CFormViewerChar::OnBnClickedSave);
}

// The field combo stays empty here, because its entries depend on the target and
// OnCbnSelchangeTarget fills it.
void CFormViewerChar::OnInitDialog() {
    Console().sortList.FillComboBox(Combo(IDC_TARGET), kTargets);
    Console().sortList.FillComboBox(Combo(IDC_OPERATOR), kOperators);
    Console().sortList.FillComboBox(Combo(IDC_CONJUNCTION), kConjunctions);
}

void CFormViewerChar::ForgetOperatorWork() {
    // Before the page's window exists there is nothing to empty.
    if (!IsCreated()) return;
    List(IDC_LIST).DeleteAllItems();
    List(IDC_DETAILS).DeleteAllItems();
    m_choice.Reset();
    SetItemText(IDC_ROW_TEXT, "");
    SetItemText(IDC_CONDITION, "");
    m_filter.condition.clear();
    m_characters.clear();
    // The stored rows are dropped along with their world, so no later choice can refer to them.
    m_charactersWorld = kit::World::None();
    m_items.clear();
    m_itemsWorld = kit::World::None();
}

void CFormViewerChar::OnCbnSelchangeTarget() {
    // Columns are rebuilt only when the pick differs from the stored target. UpdateData(true) also
    // takes in the check box, which decides whether a DelDate column is added.
    if (Combo(IDC_TARGET).GetCurSel() != m_filter.target) {
        UpdateData(true);
        SetTargetColumns();
    }
    // A negative target means no pick, so the field combo and the lists stay as they are.
    if (m_filter.target < 0) return;
    Console().sortList.FillComboBox(
        Combo(IDC_FIELD), m_filter.target == kCharacters ? kCharacterFields : kItemFields);
    List(IDC_LIST).DeleteAllItems();
    List(IDC_DETAILS).DeleteAllItems();
    m_choice.Reset();
    SetItemText(IDC_CONDITION, "");
    SetItemText(IDC_ROW_TEXT, "");
    // Only the Character target uses the details list, so only it gets the details columns.
    if (m_filter.target == kCharacters)
        Console().sortList.SetColumns(List(IDC_DETAILS), kDetailColumns);
}

void CFormViewerChar::SetTargetColumns() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllColumns();
    const std::span<const char* const> titles =
        m_filter.target == kCharacters ? std::span<const char* const>(kCharacterColumns)
        : m_filter.target == kItems    ? std::span<const char* const>(kItemColumns)
                                       : std::span<const char* const>();
    // Each column starts at its title's length plus one, times kCharWidth: "Level" is (5 + 1) * 7
    // = 42 wide.
    for (const char* title : titles)
        list.InsertColumn(list.GetColumnCount(), title, ui::Align::Center,
                          static_cast<int>(std::string_view(title).size() + 1) * kCharWidth);
    // The check box's state when the columns are built decides the DelDate column; later ticks
    // don't add or remove it.
    if (m_filter.target == kCharacters && m_filter.includeDeleted)
        list.InsertColumn(list.GetColumnCount(), "DelDate", ui::Align::Left, kDeleteDateWidth);
}

// The combos hold their entries with a blank at the end, ready to follow one another.
void CFormViewerChar::AppendComboText(int comboId) {
    Edit(IDC_CONDITION).AppendText(GetItemText(comboId));
}

void CFormViewerChar::OnBnClickedQuery() {
    // Without a picked target, Query does nothing.
    if (!UpdateData(true) || m_filter.target < 0) return;
    // A refused condition is reported with its reason, and no connection is made.
    if (const std::string refusal = LogWhere::Refusal(m_filter.condition); !refusal.empty()) {
        ShowLine("FAIL - The condition is refused: " + refusal + ".", 1);
        return;
    }
    // The world is read once. The stored rows keep it, so details and item opening use the world
    // the rows came from even after the operator picks another.
    const kit::World world = m_host.ChosenWorld();
    CGameDB* db = m_db.For(world);
    if (!db) {
        ShowRow(msgrow::kConnectFailed, 1);
        return;
    }
    List(IDC_LIST).DeleteAllItems();
    List(IDC_DETAILS).DeleteAllItems();
    m_choice.Reset();
    SetItemText(IDC_ROW_TEXT, "");
    // Characters drop rows with IsDel set. Items drop those owned by characters flagged bDeleted.
    // The check box lifts either clause.
    if (m_filter.target == kCharacters)
        QueryCharacters(*db, world, WhereText(m_filter, " AND IsDel = 0"));
    else
        QueryItems(*db, world, WhereText(
            m_filter, " AND nOwner NOT IN (SELECT nCharNo FROM tCharacter WHERE bDeleted = 1)"));
}

void CFormViewerChar::QueryCharacters(CGameDB& db, kit::World world, const std::string& where) {
    // The prefix is set before the read, so Save names its file after the last target queried.
    m_exportPrefix = "CharView";
    LogRows<ViewCharacterRow> found = SearchViewCharacters(db, where);
    // On a failed read the list stays empty and the old stored rows are not replaced.
    if (found.outcome != LogSearchOutcome::kRead) {
        ShowRow(msgrow::kReadFailed, 1);
        return;
    }
    m_characters = std::move(found.rows);
    m_charactersWorld = world;
    FillCharacterList();
    ShowLine(FormatText("SUCCESS - Get %d Data(s)", static_cast<int>(m_characters.size())));
}

void CFormViewerChar::QueryItems(CGameDB& db, kit::World world, const std::string& where) {
    m_exportPrefix = "ItemView";
    LogRows<ViewItemRow> found = SearchViewItems(db, where);
    if (found.outcome != LogSearchOutcome::kRead) {
        ShowRow(msgrow::kReadFailed, 1);
        return;
    }
    // Each item starts with "Account" as its owner text and not deleted. Items in account storage
    // keep that, and the others look their owner up.
    m_items.clear();
    m_itemsWorld = world;
    for (const ViewItemRow& row : found.rows) {
        ItemShown& item = m_items.emplace_back(ItemShown{row, "Account", false});
        if (row.storageType == storage::kAccount) continue;
        const auto owner = static_cast<std::uint32_t>(row.owner);
        if (!db.GetCharID(owner, item.ownerId))
            ShowLine(FormatText("Invalid Character No - %d", row.owner), 1);
        else
            item.ownerDeleted = db.character.p_Char_GetIsDeleted(db, owner);
    }
    FillItemList();
    ShowLine(FormatText("SUCCESS - Get %d Data(s)", static_cast<int>(m_items.size())));
}

// Deleted characters keep their place's number, so that the numbers show where they were left
// out.
void CFormViewerChar::FillCharacterList() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    m_choice.Reset();
    // With the DelDate column the list has 33 columns, more than the 32 titles, so each row gets a
    // delete date.
    const bool withDeleteDate =
        list.GetColumnCount() > static_cast<int>(std::size(kCharacterColumns));
    for (std::size_t i = 0; i < m_characters.size(); ++i) {
        const ViewCharacterRow& row = m_characters[i];
        if (row.deleted != 0 && !m_filter.includeDeleted) continue;
        // The item data is the row's index in m_characters, so it still finds the stored row after
        // the list is sorted.
        list.SetItemData(
            list.AddRow(CharacterTexts(i, row, Console().texts.Resource, withDeleteDate)), i);
    }
}

void CFormViewerChar::FillItemList() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    m_choice.Reset();
    // Items are numbered without gaps: of three items with the second hidden, the shown ones are 1
    // and 2.
    int number = 1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const ItemShown& item = m_items[i];
        if (item.ownerDeleted && !m_filter.includeDeleted) continue;
        const ViewItemRow& row = item.row;
        const int shown = list.AddRow(
            {std::to_string(number++), std::to_string(row.itemKey), std::to_string(row.itemId),
             ItemName(row.itemId), FormatText("%s(%d)", item.ownerId.c_str(), row.owner),
             GetStorageTypeName(row.storageType), std::to_string(row.slot),
             CLogQueryPage::DateText(row.date), std::to_string(row.flags)});
        // The stored index goes into the item data, as for characters, for ChooseRow to read.
        list.SetItemData(shown, i);
    }
}

void CFormViewerChar::OnBnClickedIncludeDeleted() {
    // The list is refilled from the stored rows without a query, and the columns are not rebuilt.
    m_filter.includeDeleted = Item(IDC_INCLUDE_DELETED).GetCheck();
    if (m_filter.target == kCharacters) FillCharacterList();
    if (m_filter.target == kItems) FillItemList();
}

void CFormViewerChar::OnNMClickList(const ui::Notify& notify) {
    ChooseRow(m_choice.Click(List(IDC_LIST), notify));
}

void CFormViewerChar::OnLvnKeydownList(const ui::Notify& notify) {
    ChooseRow(m_choice.Key(Console().sortList, List(IDC_LIST), notify.key));
}

void CFormViewerChar::ChooseRow(int row) {
    // A negative row means no row was chosen.
    if (row < 0) return;
    ui::ReportList& list = List(IDC_LIST);
    Console().sortList.ShowRowText(list, Item(IDC_ROW_TEXT), row);
    // The item data holds the index into the stored rows set by FillCharacterList or FillItemList.
    const std::size_t index = list.GetItemData(row);
    // The list shows the rows of its target's last query; a row past them is none of theirs.
    if (m_filter.target == kCharacters && index < m_characters.size())
        ShowTitleDetails(m_characters[index]);
    if (m_filter.target == kItems && index < m_items.size())
        m_host.OpenItem(m_itemsWorld, static_cast<std::uint64_t>(m_items[index].row.itemKey));
}

// One details row per title type, in the order the types come; a grade past the details'
// columns has no place there and is left out.
void CFormViewerChar::ShowTitleDetails(const ViewCharacterRow& character) {
    ui::ReportList& details = List(IDC_DETAILS);
    details.DeleteAllItems();
    // The connection is to the world the character rows came from, not to the world chosen now.
    CGameDB* db = m_db.For(m_charactersWorld);
    if (!db) {
        ShowRow(msgrow::kConnectFailed, 1);
        return;
    }
    const auto titles = ReadTitlesHeld(*db, character.charNo);
    // When the titles can't be read, the details stay empty and no message is shown.
    if (!titles) return;
    std::map<std::uint8_t, int> rowOfType;
    for (const TitleHeld& title : *titles) {
        if (title.element >= kTitleGrades) continue;
        // The first title of a type adds a blank row of 1 + 2 * kTitleGrades cells, and later
        // grades of that type fill the same row.
        auto [place, added] = rowOfType.try_emplace(title.type, 0);
        if (added)
            place->second =
                details.AddRow(std::vector<std::string>(1 + 2 * kTitleGrades, std::string()));
        details.SetItemText(place->second, 0, std::to_string(title.type));
        // Grade 0 goes to columns 1 and 2, and grade 3 to columns 7 and 8.
        const int column = 2 * title.element + 1;
        details.SetItemText(
            place->second, column,
            FormatText("%s (%d)", GetCharacterTitleName(title.type, title.element).c_str(),
                       title.element));
        details.SetItemText(
            place->second, column + 1,
            std::to_string(g_CharacterTitleTable.GetTitleValue(title.type, title.element)));
    }
}

void CFormViewerChar::OnBnClickedSave() {
    // The file prefix is "CharView" or "ItemView", from the last query.
    SaveViewerList(Console(), List(IDC_LIST), m_exportPrefix);
}
