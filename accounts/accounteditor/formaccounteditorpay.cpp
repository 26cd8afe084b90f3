/*
 * Reads and sets an account's two cash balances and lists its charges and purchases. Read Data
 * fetches both balances from the world the account is read from and keeps them, with that world
 * and user number, in m_read; it also fills both lists. Apply Point sends, for each balance, the
 * difference between the typed value and that read, and writes an action record for each change.
 * kKinds drives both directions, indexed in step with the balances in m_read. Forgetting the
 * operator's work drops the read, so Apply needs a fresh read.
 */
#include "accounts/accounteditor/formaccounteditorpay.h"

#include <limits>

#include "foundation/db/timestamp.h"
#include "foundation/db/accountdb.h"
#include "foundation/formattext.h"
#include "foundation/operatorlevel.h"
#include "foundation/msglist.h"
#include "foundation/loggedoperator.h"
#include "foundation/oplogwriter.h"
#include "platform/locale/uilanguage.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"

namespace {

using Pay = CFormAccountEditorPay;
using Record = PayPoints;

constexpr kit::Field<Record> kFields[] = {
    kit::Number<&Record::gamePoint>({Pay::IDC_GAME_POINT, ui::Kind::Edit, "Game Point"}),
    kit::Number<&Record::eventPoint>({Pay::IDC_EVENT_POINT, ui::Kind::Edit, "Event Point"}),
    {Pay::IDC_READ_DATA, ui::Kind::Button, "Read Data", ui::Flag::NewRow},
    {Pay::IDC_APPLY_POINT, ui::Kind::Button, "Apply Point"},
    {0, ui::Kind::Static, "Charge List", ui::Flag::Wide | ui::Flag::NewRow},
    {Pay::IDC_PAY_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,36;OrderNo,60;Date,120;Method,70;Cash,70;pgTID,150"},
    {0, ui::Kind::Static, "Buy Item List", ui::Flag::Wide | ui::Flag::NewRow},
    {Pay::IDC_BUY_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,36;OrderNo,60;Date,120;GoodsNo,60;Name,150;Unit,50;Taker,66;OrderType,66;Price,50;"
     "PointType,66"},
};

const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// One of the two balances: its cash type, its member and its texts.
struct CashKind {
    std::int8_t type;
    // A member pointer into PayPoints, so one code path reads and writes either balance field.
    std::int32_t PayPoints::*point;
    const char* read;
    const char* readFailed;
    const char* set;
    const char* setFailed;
    const char* record;
};

// Index 0 is the game cash and index 1 the event cash. The same index picks the balance in m_read,
// so the two orders must match.
constexpr CashKind kKinds[] = {
    {1, &PayPoints::gamePoint, "%d Cash.", "FAILED - Get Cash.", "Set %d cash to %s(%d).",
     "FAILED - Set Cash.", "Change Cash Point, Before %d, After %d"},
    {2, &PayPoints::eventPoint, "%d Event Cash.", "FAILED - Get Event Cash.",
     "Set %d event cash to %s(%d).", "FAILED - Set Event Cash.",
     "Change Event Cash Point, Before %d, After %d"},
};

constexpr std::int32_t kUnread = -1;

}  // namespace

CFormAccountEditorPay::CFormAccountEditorPay(ConsoleContext& console, AccountEditorHost& host)
    : OperatorPage("Pay", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormAccountEditorPay::ControlTable() const {
    return Fields().Controls();
}

void CFormAccountEditorPay::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_points);
}

void CFormAccountEditorPay::ConnectHandlers() {
    On(IDC_READ_DATA, ui::Event::Clicked, &CFormAccountEditorPay::OnBnClickedReadData);
    On(IDC_APPLY_POINT, ui::Event::Clicked, &CFormAccountEditorPay::OnBnClickedApplyPoint);
}

// The page has no row of the menu-authority table: every level but the Observer sets balances.
void CFormAccountEditorPay::ApplyOperatorLevel(std::uint8_t level) {
    EnableItem(IDC_APPLY_POINT, MayWriteUngated(level));
}

void CFormAccountEditorPay::ForgetOperatorWork() {
    m_points = {};
    // With the read dropped, Apply refuses until Read Data runs again.
    m_read.reset();
    if (!IsCreated()) return;
    UpdateData(false);
    List(IDC_PAY_LIST).DeleteAllItems();
    List(IDC_BUY_LIST).DeleteAllItems();
}

void CFormAccountEditorPay::OnBnClickedReadData() {
    const kit::Loaded<AccountRecord>& account = m_host.Account();
    const std::uint32_t userNo = account.record.userNo;
    ShowLine(FormatText("---------- Read %s(%d) pay data ----------", m_host.TypedUserId().c_str(),
                        static_cast<int>(userNo)));
    const kit::World world = AccountReadWorld(m_host);
    CAccountDB* db = m_host.AccountDB(world);
    // Without a reachable database this returns before m_read is replaced, so an earlier read, if
    // any, stays.
    if (!db) return;
    ReadBalances read{world, userNo, {}};
    // A failed balance read leaves that kind empty, and Apply later skips it; the other kind is
    // still read.
    for (std::size_t kind = 0; kind < read.cash.size(); ++kind)
        read.cash[kind] = ReadCash(*db, kind);
    m_read = read;
    ReadPayList();
    ReadBuyList();
    ShowLine("Read End.");
    // ReadCash wrote straight into m_points, so this puts the fetched balances into the edits.
    UpdateData(false);
}

std::optional<std::int32_t> CFormAccountEditorPay::ReadCash(CAccountDB& db, std::size_t kind) {
    const CashKind& k = kKinds[kind];
    std::int32_t& point = m_points.*k.point;
    // The balance is read into the page's field through the member pointer and is also returned.
    if (!db.user.usp_Cash_getCash(db, m_host.Account().record.userNo, k.type, point)) {
        ShowLine(k.readFailed, 1);
        return std::nullopt;
    }
    ShowLine(FormatRow(k.read, {point}));
    return point;
}

void CFormAccountEditorPay::ReadPayList() {
    ui::ReportList& list = List(IDC_PAY_LIST);
    list.DeleteAllItems();
    CAccountDB* db = m_host.AccountDB(AccountReadWorld(m_host));
    // Each list looks up the database again. A missing database is reported the same way as a
    // failed query.
    const auto rows = db ? db->GetPayList(m_host.Account().record.userNo) : std::nullopt;
    if (!rows) {
        ShowLine("FAILED - Pay List (usp_KVX_getPayList)", 1);
        return;
    }
    // Each total is summed in long long instead of the row's own type.
    long long total = 0;
    int number = 0;
    for (const PayRow& row : *rows) {
        list.AddRow({std::to_string(++number), std::to_string(row.orderNo), TimestampText(row.date),
                     row.method, std::to_string(row.cash), row.pgTid});
        total += row.cash;
    }
    ShowLine(FormatText("%d Pay list(s), Total %lld cash charged.", number, total));
}

void CFormAccountEditorPay::ReadBuyList() {
    ui::ReportList& list = List(IDC_BUY_LIST);
    list.DeleteAllItems();
    CAccountDB* db = m_host.AccountDB(AccountReadWorld(m_host));
    const auto rows = db ? db->GetBuyList(m_host.Account().record.userNo) : std::nullopt;
    if (!rows) {
        ShowLine("FAILED - Buy List (usp_KVX_getBuyList)", 1);
        return;
    }
    long long total = 0;
    int number = 0;
    for (const BuyRow& row : *rows) {
        list.AddRow({std::to_string(++number), std::to_string(row.orderNo), TimestampText(row.date),
                     std::to_string(row.goodsNo), row.goodsName,
                     FormatText("%d %s", row.unitCount, row.unit.c_str()),
                     std::to_string(row.taker), row.orderType, std::to_string(row.price),
                     row.pointType});
        total += row.price;
    }
    ShowLine(FormatText("%d Buy item list(s), Total %lld cash used.", number, total));
}

void CFormAccountEditorPay::OnBnClickedApplyPoint() {
    // Outside the cash UI language, the click does nothing and shows nothing.
    if (platform::SystemUiLanguage() != kCashLanguage) return;
    if (!UpdateData(true)) return;
    ShowLine(FormatText("---------- Set %s(%d) Cash data ----------", m_host.TypedUserId().c_str(),
                        static_cast<int>(m_host.Account().record.userNo)));
    // A balance changes by a difference, so only one read of this very account, in the world
    // the form has it from, tells what to send.
    const kit::Loaded<AccountRecord>& account = m_host.Account();
    if (!m_read || !account.IsLoaded() || m_read->world != account.world ||
        m_read->userNo != account.record.userNo) {
        ShowLine("FAILED - Read Data first: no balance of this account was read.", 1);
        return;
    }
    CAccountDB* db = m_host.AccountDB(m_read->world);
    if (!db) return;
    // The reason sent with each change names the logged-on operator and is fitted to the
    // procedure's text limit.
    const std::string reason =
        OpLogFitting("KORVIX " + Console().loggedOn.id, CSQLPUser::kCashTextLimit);
    // The two kinds are set independently, so one failing does not stop the other.
    for (std::size_t kind = 0; kind < m_read->cash.size(); ++kind) SetCash(*db, kind, reason);
}

void CFormAccountEditorPay::SetCash(CAccountDB& db, std::size_t kind, const std::string& reason) {
    const CashKind& k = kKinds[kind];
    const std::int32_t wanted = m_points.*k.point;
    std::optional<std::int32_t>& before = m_read->cash[kind];
    if (!before) {
        // The page shows an unread balance as the procedure's -1; anything else was typed.
        if (wanted != kUnread) ShowLine(std::string(k.setFailed) + " Its balance was not read.", 1);
        return;
    }
    // An unchanged balance sends nothing and writes no record.
    if (*before == wanted) return;
    // For example, a read of 100 and a typed 250 sends +150, and a typed 0 sends -100. A read of
    // -2,000,000,000 and a typed 2,000,000,000 gives 4,000,000,000, which is beyond int32, so it
    // is refused.
    const long long amount = static_cast<long long>(wanted) - *before;
    if (amount < std::numeric_limits<std::int32_t>::min() ||
        amount > std::numeric_limits<std::int32_t>::max()) {
        ShowLine(std::string(k.setFailed) + " The change is too large.", 1);
        return;
    }
    if (!db.user.usp_Cash_setCash(db, m_read->userNo, k.type, static_cast<std::int32_t>(amount),
                                  reason)) {
        ShowLine(k.setFailed, 1);
        return;
    }
    ShowLine(FormatRow(k.set, {wanted, m_host.TypedUserId(), m_read->userNo}));
    // The action record holds the before and after values, not the difference.
    Console().actions.Write(
        m_host.ActionRecord(m_read->world, kCashType, FormatRow(k.record, {*before, wanted})),
        OpLogKind::kToUserNo);
    // Because the kept read now holds the new value, a second Apply without edits sends nothing,
    // and a later edit sends only its own difference.
    before = wanted;
}
