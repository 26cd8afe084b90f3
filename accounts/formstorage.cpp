/*
 * Implements the storage viewer form: it lays out its controls from a field table, loads one
 * account's storage from the chosen world and hands it to the sheet's pages. A load starts from a
 * user id, which the world list turns into a number, or from a user number typed in. LoadStorage
 * first clears the pages, then reads the item list, each item's options and the money into a fresh
 * StorageData. Only after every read succeeds does it move that into m_storage, show it and append
 * the charged items page by page. The storage page's later writes come back through CharDB and
 * ActionRecord, which use the world and account kept with the loaded storage, not the ones chosen
 * now.
 */
#include "accounts/formstorage.h"

#include <limits>

#include "accounts/storage/formstoragesheet.h"
#include "foundation/formattext.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Form = CFormStorage;
using Query = StorageQuery;

// Plain entries only place a control, while the Text and Number entries also bind an edit to a
// StorageQuery member, so DoDataExchange moves userId and userNo in and out.
constexpr kit::Field<Query> kFields[] = {
    {0, ui::Kind::Static, "Storage", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    kit::Text<&Query::userId>({Form::IDC_USER_ID, ui::Kind::Edit, "User ID", ui::Flag::NewRow}),
    {Form::IDC_LOAD_USER_ID, ui::Kind::Button, "Load"},
    kit::Number<&Query::userNo>({Form::IDC_USER_NO, ui::Kind::NumberEdit, "User No"}),
    {Form::IDC_LOAD_USER_NO, ui::Kind::Button, "Load"},
    {Form::IDC_SHEET, ui::Kind::Frame, "Property sheet here", ui::Flag::Wide},
};

// Built on the first call and then shared by ControlTable and DoDataExchange.
const kit::FieldTable<Query>& Fields() {
    static const kit::FieldTable<Query> table{kFields};
    return table;
}

// Rows shown when a user id yields no number, when the item list read fails, and when an item's
// options read fails.
constexpr MsgRow kNoUserIdRow = 200, kListFailedRow = 222, kOptionsFailedRow = 223;

}  // namespace

CFormStorage::CFormStorage(ConsoleContext& context) : CToolForm(context, ToolKey::kStorage) {}

CFormStorage::~CFormStorage() = default;

std::span<const ui::ControlSpec> CFormStorage::ControlTable() const { return Fields().Controls(); }

void CFormStorage::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_query);
}

void CFormStorage::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormStorage::OnCbnSelchangeServer);
    On(IDC_LOAD_USER_ID, ui::Event::Clicked, &CFormStorage::OnBnClickedLoadUserID);
    On(IDC_LOAD_USER_NO, ui::Event::Clicked, &CFormStorage::OnBnClickedLoadUserNo);
}

// The world list is filled before its selection is taken as m_world, and the page font is set
// before the sheet is created.
void CFormStorage::OnToolInitialUpdate() {
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    m_world = {Combo(IDC_SERVER).GetCurSel()};
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormStorageSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    UpdateData(false);
}

// Before the initial update there is no sheet, so the level is not passed on.
void CFormStorage::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

void CFormStorage::ForgetOperatorWork() {
    if (!m_sheet) return;
    m_storage = {};
    m_query = {};
    UpdateData(false);
    m_sheet->ForgetOperatorWork();
}

// Only the chosen world changes; a storage already shown keeps the world it was read from, because
// its writes use m_storage.world.
void CFormStorage::OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

void CFormStorage::OnBnClickedLoadUserID() {
    if (!UpdateData(true)) return;
    ShowLine(FormatText("--------- Read %s user data --------", m_query.userId.c_str()));
    // Clearing before the lookup means a failed lookup leaves no earlier account shown or open to
    // writes.
    Forget();
    // Zeroed so that a failed lookup does not keep the number of the previous account.
    m_query.userNo = 0;
    if (!Context().worlds.GetUserNoFromUserID(m_query.userId, &m_query.userNo, m_world.position)) {
        ShowRow(kNoUserIdRow, 1);
        return;
    }
    LoadStorage();
}

void CFormStorage::OnBnClickedLoadUserNo() {
    if (!UpdateData(true)) return;
    ShowLine(FormatText("--------- Read #%u user data --------", m_query.userNo));
    // The typed number alone names the account, so an id from an earlier load is not kept beside
    // it.
    m_query.userId.clear();
    LoadStorage();
}

void CFormStorage::Forget() {
    m_storage = {};
    m_sheet->storage.ShowStorage(nullptr);
    m_sheet->chargedItem.Clear();
}

bool CFormStorage::LoadStorage() {
    // The pages let go of the storage they showed before anything is read, so that no write
    // can reach that account once another is asked for.
    Forget();
    // The world is copied once, so the database used and the world stored with the data always
    // agree.
    const kit::World world = m_world;
    CGameDB* db = CharDB(world);
    // A missing database counts as a failed load, with no line of its own.
    const bool loaded = db && ReadStorage(*db, world);
    if (loaded) {
        ShowLine("SUCCESS - Get Storage Item !");
        m_sheet->storage.ShowStorage(&m_storage);
        // Charged items are read only after the storage is shown, and their failure does not
        // change the result.
        ReadChargedItems(*db);
    }
    // Shows the query back, such as the user number found from an id.
    UpdateData(false);
    return loaded;
}

// Builds into a local StorageData, so a failure partway leaves m_storage as empty as Forget left
// it.
bool CFormStorage::ReadStorage(CGameDB& db, kit::World world) {
    std::vector<ItemListRow> items;
    // The size_t maximum as the limit asks for every item of the storage type.
    if (!db.gameItem.GetItemListByType(db, m_query.userNo, StorageData::kStorageType,
                                         std::numeric_limits<std::size_t>::max(), items)) {
        ShowRow(kListFailedRow, 1);
        return false;
    }
    StorageData storage;
    for (const ItemListRow& item : items) {
        StorageItemRow& row = storage.rows.emplace_back();
        row.item = item;
        // One options read per item, so 30 stored items make 30 calls, and the first failure ends
        // the whole load.
        if (!db.gameItem.GetItemOptions(db, item.itemKey, row.options)) {
            ShowRow(kOptionsFailedRow, 1);
            return false;
        }
    }
    if (!db.character.p_User_MoneyGet(db, m_query.userNo, storage.money)) {
        ShowLine("FAIL - Get Storage Money!", 1);
        return false;
    }
    // The world and account are kept with the data; StorageWorld and ActionRecord read them back
    // later.
    storage.world = world;
    storage.account = m_query.userNo;
    m_storage = std::move(storage);
    return true;
}

void CFormStorage::ReadChargedItems(CGameDB& db) {
    ChargedItemPage page;
    do {
        if (!db.gameItem.GetChargedItemList(db, m_storage.account, page, nullptr, 0, 0)) {
            ShowLine("FAIL - Get Charged Item List!", 1);
            return;
        }
        ShowLine("SUCCESS - Get Charged Item !");
        m_sheet->chargedItem.AppendChargedItems(page);
        // AppendChargedItems empties the list on kRunProcedure, so clearing the flag before the
        // next call keeps a later page from wiping the rows already appended; the loop ends once a
        // page comes back with kExhausted.
        page.flags &= static_cast<std::uint8_t>(~ChargedItemPage::kRunProcedure);
    } while (!(page.flags & ChargedItemPage::kExhausted));
}

OpLogRecord CFormStorage::ActionRecord(kit::World world, std::uint16_t typeCode,
                                       std::string text) const {
    OpLogRecord record = Context().actions.ForAction(typeCode, std::move(text));
    // The target is the account of the loaded storage, cast to signed for the record.
    record.targetNumber = static_cast<std::int32_t>(m_storage.account);
    record.targetText = ServerInfoList::WorldTargetText(Context().serverInfo, world.position);
    return record;
}
