// The bulk creation page: its controls, the workbook read into its lists, and the run.
#include "accounts/chareditor/formchareditorcreate.h"

#include <filesystem>

#include "accounts/chareditor/bulkcreaterun.h"
#include "accounts/chareditor/bulkreportfile.h"
#include "accounts/chareditor/bulkworkbookscan.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/localdatetime.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormCharEditorCreate;
using Choices = Page::Choices;

// Columns for the characters list in create mode. ResetCharacterColumns switches between these and
// kModifyColumns each time Open is pressed.
constexpr const char* kCreateColumns =
    "No,30;AccID,60;ChrID,60;Level,40;Exp,60;Money,60;Admin,60;Slot,30;class,40;Gender,50;"
    "Map,50;X,50;Y,50;Item,100";
constexpr const char* kModifyColumns = "No,30;OldID,60;NewID,60;Level,40;Exp,60;Money,60;Admin,60";

// Only the three check boxes are bound to Choices. The buttons, the path box and the lists are
// plain controls.
constexpr kit::Field<Choices> kFields[] = {
    {Page::IDC_OPEN, ui::Kind::Button, "Open", ui::Flag::Default},
    {Page::IDC_PATH, ui::Kind::Edit, "Workbook", ui::Flag::ReadOnly},
    {Page::IDC_CREATE, ui::Kind::Button, "Create", ui::Flag::Disabled},
    kit::Check<&Choices::accounts>(
        {Page::IDC_ACCOUNT, ui::Kind::Check, "Account", ui::Flag::NewRow}),
    kit::Check<&Choices::characters>({Page::IDC_CHARACTER, ui::Kind::Check, "Character"}),
    kit::Check<&Choices::modify>({Page::IDC_MODIFY, ui::Kind::Check, "Modify"}),
    {Page::IDC_ACCOUNTS, ui::Kind::ReportList, "", ui::Flag::Wide | ui::Flag::NewRow,
     "No,36;AccID,60;AccPW,60;Name,60;AuthID,40"},
    {Page::IDC_CHARACTERS, ui::Kind::ReportList, "", ui::Flag::Wide | ui::Flag::NewRow,
     kCreateColumns},
};

// Built once, on first use, and shared by ControlTable and DoDataExchange so that both use the
// same field list.
const kit::FieldTable<Choices>& Fields() {
    static const kit::FieldTable<Choices> table{kFields};
    return table;
}

constexpr const char* kDefaultsMissing = "ERROR - 'DefaultCharacterData.txt' Not found.";

std::string Number(long long value) { return std::to_string(value); }

}  // namespace

CFormCharEditorCreate::CFormCharEditorCreate(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Character Create", console),
      m_host(host),
      m_accountDB(console, &WorldConnector::ConnectAccountDB),
      m_charDB(console, &WorldConnector::ConnectCharDB) {}

std::span<const ui::ControlSpec> CFormCharEditorCreate::ControlTable() const {
    return Fields().Controls();
}

void CFormCharEditorCreate::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_choices);
}

void CFormCharEditorCreate::ConnectHandlers() {
    On(IDC_OPEN, ui::Event::Clicked, &CFormCharEditorCreate::OnBnClickedOpen);
    On(IDC_CREATE, ui::Event::Clicked, &CFormCharEditorCreate::OnBnClickedCreate);
    // The Account and Character checks only copy their state into m_choices; the lists change on
    // the next Open.
    On(IDC_ACCOUNT, ui::Event::Clicked, [this](const ui::Notify&) { UpdateData(true); });
    On(IDC_CHARACTER, ui::Event::Clicked, [this](const ui::Notify&) { UpdateData(true); });
    On(IDC_MODIFY, ui::Event::Clicked, &CFormCharEditorCreate::OnModifyClicked);
    On(IDC_ACCOUNTS, ui::Event::ItemClick, &CFormCharEditorCreate::OnAccountsClick);
    On(IDC_ACCOUNTS, ui::Event::KeyDown, &CFormCharEditorCreate::OnAccountsKey);
    On(IDC_CHARACTERS, ui::Event::ItemClick, &CFormCharEditorCreate::RememberCell);
    // A key in the characters list only moves m_row there; it does not change which account's
    // characters are shown.
    On(IDC_CHARACTERS, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        m_sorter.GetKeyTargetRow(List(IDC_CHARACTERS), notify.key, &m_row);
    });
    // Both lists sort by the clicked column through one shared sorter.
    for (int id : {IDC_ACCOUNTS, IDC_CHARACTERS})
        On(id, ui::Event::ColumnClick,
           [this, id](const ui::Notify& notify) { m_sorter.SortColumn(List(id), notify.column); });
}

void CFormCharEditorCreate::OnInitDialog() {
    std::error_code ignored;
    // The workbook path is the working directory plus kWorkbookSuffix. If current_path fails, the
    // error is ignored and the directory part is empty.
    m_path = std::filesystem::current_path(ignored).string() + kWorkbookSuffix;
    SetItemText(IDC_PATH, m_path);
    UpdateData(false);
    // A missing defaults file is only reported. The page still opens, and Create stays enabled as
    // far as the operator level allows.
    if (!m_defaults.LoadFirstOf(DefaultCharacterData::kPrimaryPath,
                                DefaultCharacterData::kFallbackPath))
        ShowLine(kDefaultsMissing, 1);
    EnableItem(IDC_CREATE, m_mayWrite);
}

void CFormCharEditorCreate::ApplyOperatorLevel(std::uint8_t level) {
    // Create depends on the menu authority entry for character creation at this level.
    m_mayWrite = Console().authority.Allows(MenuAuthorityTable::kCharacterCreate, level);
    if (IsCreated()) EnableItem(IDC_CREATE, m_mayWrite);
}

void CFormCharEditorCreate::ForgetOperatorWork() {
    // Drops the read workbook even if the dialog does not exist yet; the lists are emptied only
    // once they exist.
    m_book = BulkWorkbook{};
    if (!IsCreated()) return;
    List(IDC_ACCOUNTS).DeleteAllItems();
    List(IDC_CHARACTERS).DeleteAllItems();
}

void CFormCharEditorCreate::OnModifyClicked() {
    UpdateData(true);
    // The button caption follows the Modify check, so it names the run a click will start.
    SetItemText(IDC_CREATE, m_choices.modify ? "Modify" : "Create");
}

void CFormCharEditorCreate::OnBnClickedOpen() {
    // The rows shown depend on the checks as they stand now. Modify shows the modify rows;
    // Character alone shows every character. Any other mix shows the accounts, and clicking an
    // account then shows its characters.
    ReadWorkbook(m_path);
    // The columns are reset before any rows are added, because modify rows fill fewer columns than
    // create rows.
    ResetCharacterColumns();
    if (m_choices.modify)
        ShowModifyRows();
    else if (!m_choices.characters || m_choices.accounts)
        ShowAccounts();
    else
        ShowCharacters();
}

int CFormCharEditorCreate::ReadWorkbook(const std::string& path) {
    // The old workbook is dropped first, so a failed open leaves nothing to create or modify.
    m_book = BulkWorkbook{};
    if (!m_excel.Open(path)) {
        ShowLine(FormatText("ERROR - %s Open error", path.c_str()), 1);
        return 0;
    }
    BulkWorkbookScan scan(path, m_book, Console().messages);
    const auto cell = [this](int row, int column) {
        return platform::CellText(m_excel.GetCell(row, column));
    };
    // Sheet 2 holds the level experience. If it cannot be selected, the scan goes on without it
    // and the message tells the operator that every experience is 0.
    if (m_excel.SelectSheet(2))
        scan.ReadLevelExp(cell);
    else
        ShowLine(FormatText("ERROR - %s Set sheet number to #2 error!!! Now Set All Exp is 0.",
                            path.c_str()),
                 1);
    // Sheet 1 holds the keyword rows; if it cannot be selected, nothing more is read and 0 is
    // returned.
    if (!m_excel.SelectSheet(1)) {
        ShowLine(FormatText("ERROR - %s Set sheet number to #1 error", path.c_str()), 1);
        return 0;
    }
    int lastRow = 0, lastColumn = 0;
    m_excel.GetUsedRange(&lastRow, &lastColumn);
    // The used range of the sheet bounds the rows and columns the scan reads.
    scan.ReadKeywordRows(cell, lastRow, lastColumn);
    m_excel.Close();
    ShowSummary();
    return 1;
}

void CFormCharEditorCreate::ShowSummary() {
    std::string summary = "Read";
    // Counts of zero are left out. Example: 2 accounts and 5 items give "Read 2 Accounts 5 Items".
    const auto add = [&summary](std::size_t count, const char* what) {
        if (count > 0) summary += FormatText(" %zu %s", count, what);
    };
    add(m_book.accounts.size(), "Accounts");
    add(m_book.characters.size(), "Characters");
    add(m_book.items.size(), "Items");
    add(m_book.modifies.size(), "Modifys");
    ShowLine(summary);
}

void CFormCharEditorCreate::ResetCharacterColumns() {
    ui::ReportList& list = List(IDC_CHARACTERS);
    list.DeleteAllItems();
    list.DeleteAllColumns();
    int column = 0;
    for (const ui::ColumnSpec& spec :
         ui::ParseColumnSpec(m_choices.modify ? kModifyColumns : kCreateColumns))
        list.InsertColumn(column++, spec.name, spec.align, spec.width);
}

void CFormCharEditorCreate::ShowAccounts() {
    ui::ReportList& list = List(IDC_ACCOUNTS);
    list.DeleteAllItems();
    int number = 1;
    for (const BulkAccountRow& row : m_book.accounts)
        list.AddRow({Number(number++), row.id, row.password, row.name, Number(row.authority)});
}

// Every character row shows the same text, built from all the workbook's items. Example: items
// (100,2) and (200,1) give "100(2)200(1)".
std::string CFormCharEditorCreate::ItemsText() const {
    std::string text;
    for (const BulkItemRow& item : m_book.items)
        text += FormatText("%d(%d)", item.first, item.second);
    return text;
}

void CFormCharEditorCreate::AddCharacterRow(int number, const BulkCharacterRow& row,
                                            const std::string& items) {
    List(IDC_CHARACTERS)
        .AddRow({Number(number), row.accountId, row.name, Number(row.level), Number(row.experience),
                 Number(row.money), Number(row.adminLevel), Number(row.slot),
                 Number(row.characterClass), Number(row.gender), row.map, Number(row.x),
                 Number(row.y), items});
}

void CFormCharEditorCreate::ShowAccountCharacters(const std::string& accountId) {
    List(IDC_CHARACTERS).DeleteAllItems();
    const std::string items = ItemsText();
    // Character rows are numbered from 0 here and in ShowCharacters, while ShowAccounts numbers
    // from 1.
    int number = 0;
    for (const BulkCharacterRow& row : m_book.characters)
        if (row.accountId == accountId) AddCharacterRow(number++, row, items);
}

void CFormCharEditorCreate::ShowCharacters() {
    List(IDC_ACCOUNTS).DeleteAllItems();
    List(IDC_CHARACTERS).DeleteAllItems();
    const std::string items = ItemsText();
    int number = 0;
    for (const BulkCharacterRow& row : m_book.characters) AddCharacterRow(number++, row, items);
}

void CFormCharEditorCreate::ShowModifyRows() {
    List(IDC_ACCOUNTS).DeleteAllItems();
    ui::ReportList& list = List(IDC_CHARACTERS);
    list.DeleteAllItems();
    int number = 0;
    for (const BulkModifyRow& row : m_book.modifies)
        list.AddRow({Number(number++), row.oldId, row.newId, Number(row.level),
                     Number(row.experience), Number(row.money), Number(row.adminLevel)});
}

void CFormCharEditorCreate::RememberCell(const ui::Notify& notify) {
    // Clicks outside any row, or on the number column, are ignored. m_row and m_column are shared
    // by both lists.
    if (notify.row < 0 || notify.column == 0) return;
    m_row = notify.row;
    m_column = notify.column;
}

void CFormCharEditorCreate::OnAccountsClick(const ui::Notify& notify) {
    if (notify.row < 0 || notify.column == 0) return;
    // Clicking the same cell again does not refill the characters list.
    if (notify.row == m_row && notify.column == m_column) return;
    RememberCell(notify);
    // Column 1 holds AccID, and only the characters whose accountId equals it are shown.
    ShowAccountCharacters(List(IDC_ACCOUNTS).GetItemText(m_row, 1));
}

void CFormCharEditorCreate::OnAccountsKey(const ui::Notify& notify) {
    ui::ReportList& list = List(IDC_ACCOUNTS);
    if (list.GetItemCount() == 0) return;
    // The sorter moves m_row according to the key. The characters shown follow only when the new
    // row lies inside the list.
    m_sorter.GetKeyTargetRow(list, notify.key, &m_row);
    if (m_row >= 0 && m_row < list.GetItemCount())
        ShowAccountCharacters(list.GetItemText(m_row, 1));
}

void CFormCharEditorCreate::OnBnClickedCreate() {
    // The run works on the world chosen in the editor now, whatever character it shows.
    const kit::World world = m_host.ChosenWorld();
    // Database links are looked up for the chosen world. If either link fails, the run stops
    // before the report file is touched.
    CAccountDB* accountDB = m_accountDB.For(world);
    if (!accountDB) {
        ShowLine("FAIL - Acc DB Connect : for Create Account.", 1);
        return;
    }
    CGameDB* charDB = m_charDB.For(world);
    if (!charDB) {
        ShowLine("FAIL - Char DB Connect : for Create Character.", 1);
        return;
    }
    BulkReportFile report;
    // The report is opened before any work starts, so a run never goes ahead without its record
    // file.
    if (!report.Open(BulkReportFile::kName)) {
        ShowLine(FormatText("FAIL - '%s' cannot be opened for writing: nothing is created.",
                            BulkReportFile::kName),
                 1);
        return;
    }
    const ui::DateTime now = LocalNow();
    // Each run starts its section of the report with a local-time header.
    report.Write(FormatText("<<<<< %4d-%2d-%2d %2d:%2d:%2d >>>>>\r\n", now.year, now.month,
                            now.day, now.hour, now.minute, now.second));
    WORLD_INFO info;
    // The world position picks the server info; its world number goes to the run together with the
    // position.
    Console().serverInfo.GetWorld(info, world.position);
    BulkCreateRun run({m_book, m_defaults, *accountDB, *charDB, g_ItemDataBox, Console().texts.Msg,
                       Console().messages, report, m_keys, world.position,
                       static_cast<std::uint32_t>(info.world)});
    // Modify writes no action record. Create records the numbers of accounts and characters it
    // made before EndCreate is called.
    if (m_choices.modify) {
        run.Modify();
    } else {
        run.Create(m_choices.accounts != 0, m_choices.characters != 0);
        WriteRecord(world, run.AccountsCreated(), run.CharactersCreated());
        run.EndCreate();
    }
    // A failed close is reported only after the run, whose database work is already done.
    if (!report.Close())
        ShowLine(FormatText("FAIL - '%s' could not be written whole.", BulkReportFile::kName), 1);
}

void CFormCharEditorCreate::WriteRecord(kit::World world, int accounts, int characters) {
    // The record is built by the host's ActionRecord for the chosen world and written as
    // kToUserNo6.
    Console().actions.Write(
        m_host.ActionRecord(world, kCreateType,
                            FormatText("Create(Modify) %d Accounts, %d Characters", accounts,
                                       characters)),
        OpLogKind::kToUserNo6);
}
