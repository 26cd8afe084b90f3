/*
 * Shows the last parent agreement for payments stored for an account, and grants or withdraws it.
 * Get reads into m_agreement from the loaded account's world. While no account is loaded it reads
 * from the chosen world with the typed number, and the field table copies the record into the
 * read-only edits. Agree and Cancel need a loaded account and send the row number of the agreement
 * on view with the account's number. They show the procedure's answer, write an action record only
 * for kAgreementSet, then Get again so the page shows what is stored.
 */
#include "accounts/accounteditor/formaccounteditoragree.h"

#include "foundation/db/accountdb.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/fieldtable.h"

namespace {

using Agree = CFormAccountEditorAgree;
using Record = AgreementRecord;
using ui::Flag::ReadOnly;

std::string RowOf(const Record& r) { return std::to_string(r.rowNo); }
std::string ParentNameOf(const Record& r) { return r.parentName; }
std::string ParentResidentNoOf(const Record& r) { return r.parentResidentNo; }
std::string PhoneOf(const Record& r) { return r.phone; }
// Any nonzero state shows as the first text, zero as the second.
std::string StateOf(const Record& r) { return r.state != 0 ? "동의" : "미동의"; }
std::string AppliedOf(const Record& r) { return r.applicationDate; }
std::string ExpiresOf(const Record& r) { return r.expiryDate; }

constexpr kit::Field<Record> kFields[] = {
    {0, ui::Kind::Static, "결제 부모 동의", ui::Flag::Wide},
    {Agree::IDC_GET, ui::Kind::Button, "가져오기", ui::Flag::Default},
    {Agree::IDC_AGREE, ui::Kind::Button, "동의"},
    {Agree::IDC_CANCEL_AGREE, ui::Kind::Button, "동의 취소"},
    kit::Shown<Record>({Agree::IDC_ROW, ui::Kind::Edit, "Row", ReadOnly}, &RowOf),
    kit::Shown<Record>({Agree::IDC_PARENT_NAME, ui::Kind::Edit, "부모 이름", ReadOnly},
                       &ParentNameOf),
    kit::Shown<Record>({Agree::IDC_PARENT_RESIDENT_NO, ui::Kind::Edit, "부모 주민 번호", ReadOnly},
                       &ParentResidentNoOf),
    kit::Shown<Record>({Agree::IDC_PHONE, ui::Kind::Edit, "전화번호", ReadOnly}, &PhoneOf),
    kit::Shown<Record>({Agree::IDC_STATE, ui::Kind::Edit, "동의 상태", ReadOnly}, &StateOf),
    kit::Shown<Record>({Agree::IDC_APPLIED, ui::Kind::Edit, "신청일", ReadOnly}, &AppliedOf),
    kit::Shown<Record>({Agree::IDC_EXPIRES, ui::Kind::Edit, "만료일", ReadOnly}, &ExpiresOf),
    {0, ui::Kind::Static, "신청 목록", ui::Flag::Wide},
    {Agree::IDC_GET_LIST, ui::Kind::Button, "목록 얻어오기"},
    {Agree::IDC_LIST, ui::Kind::ReportList},
};

// Built once on first use and shared by ControlTable and DoDataExchange, so the controls and the
// exchange follow the same rows.
const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// The line of a set's answer; none for an answer the procedure does not name.
const char* AnswerText(std::int32_t answer) {
    // An answer outside the four named cases returns null, and SetAgreement then shows no line.
    switch (answer) {
        case CSQLPUser::kAgreementSet:
            return "Success - Set User's Parent Agreement for Payment !!!";
        case CSQLPUser::kAgreementDbError:
            return "Fail - Get User's Parent Agreement for Payment - DB ERROR !!!";
        case CSQLPUser::kAgreementOtherUser:
            return "Fail - Get User's Parent Agreement for Payment - Missmatch User Number !!!";
        case CSQLPUser::kAgreementNoRow:
            return "Fail - Get User's Parent Agreement for Payment - Not Found Row Number !!!";
        default:
            return nullptr;
    }
}

}  // namespace

CFormAccountEditorAgree::CFormAccountEditorAgree(ConsoleContext& console, AccountEditorHost& host)
    : OperatorPage("Parent Agree", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormAccountEditorAgree::ControlTable() const {
    return Fields().Controls();
}

void CFormAccountEditorAgree::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_agreement);
}

void CFormAccountEditorAgree::ConnectHandlers() {
    On(IDC_GET, ui::Event::Clicked, &CFormAccountEditorAgree::OnBnClickedGet);
    On(IDC_AGREE, ui::Event::Clicked, &CFormAccountEditorAgree::OnBnClickedAgree);
    On(IDC_CANCEL_AGREE, ui::Event::Clicked, &CFormAccountEditorAgree::OnBnClickedCancelAgree);
}

void CFormAccountEditorAgree::ApplyOperatorLevel(std::uint8_t level) {
    // Agree and Cancel are the page's only writes; Get stays enabled at every level.
    EnableItem(IDC_AGREE, MayWriteUngated(level));
    EnableItem(IDC_CANCEL_AGREE, MayWriteUngated(level));
}

void CFormAccountEditorAgree::ForgetOperatorWork() {
    // Clearing the record also clears the row number, so an Agree before the next Get sends the
    // row of an empty record.
    m_agreement = {};
    if (IsCreated()) UpdateData(false);
}

void CFormAccountEditorAgree::OnBnClickedGet() {
    CAccountDB* db = m_host.AccountDB(AccountReadWorld(m_host));
    if (!db) return;
    // While no account is loaded, the record holds only the typed number, and that number is read
    // from the chosen world.
    if (!db->user.usp_KVX_getPayAgreement(*db, m_host.Account().record.userNo, kPaymentAgreement,
                                          m_agreement))
        ShowLine("Fail - Get Last User's Parent Agreement for Payment Data !!!", 1);
    // The record is pushed to the controls even after a failed read.
    UpdateData(false);
}

void CFormAccountEditorAgree::SetAgreement(std::uint32_t state) {
    CAccountDB* db = LoadedAccountDB(m_host, Console());
    if (!db) return;
    const kit::Loaded<AccountRecord>& account = m_host.Account();
    // The row number comes from the last Get, so the agreement changed is the one on view.
    const std::int32_t answer =
        db->user.usp_KVX_setPayAgreement(*db, m_agreement.rowNo, account.record.userNo, state);
    if (const char* text = AnswerText(answer)) ShowLine(text, 1);
    // Only an agreement that was set is recorded as given or withdrawn.
    if (answer == CSQLPUser::kAgreementSet)
        Console().actions.Write(
            m_host.ActionRecord(account.world, kAgreeType, state ? "Enable" : "Disable"),
            OpLogKind::kToUserNo);
    // Reads back after every answer, named or not, so the page shows what is stored in the loaded
    // account's world.
    OnBnClickedGet();
}
