/*
 * Shows the loaded account's fields on the base page and writes the operator's edits back to that
 * account's world. The field table binds record members to controls. The authority drop list is
 * filled from the authority table this page reads for the chosen world and shares with the login
 * authority page. Write takes the edits and builds the pending record. It writes the deleted flag,
 * user ID, changed columns and parents' row in one transaction, then writes one change record per
 * changed field and asks the host to reload the account. Apply Block changes only the block flag,
 * with its own call and record.
 */
#include "accounts/accounteditor/formaccounteditorbase.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "foundation/codepage.h"
#include "foundation/db/accountdb.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/datetimectrl.h"
#include "shell/kit/fieldtable.h"

namespace {

using Base = CFormAccountEditorBase;
using Record = AccountRecord;
using Field = kit::Field<Record>;
using ui::Flag::Disabled;
using ui::Flag::Hidden;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

// localtime_r fills the broken-down local time, and tm_year counts from 1900.
int LocalYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// Reads the clock on every display, so the age follows the current year.
std::string AgeOf(const Record& r) { return Base::AgeText(r.residentNo, LocalYear()); }
std::string UserIpOf(const Record& r) { return r.userIp; }
std::string ZipAreaOf(const Record& r) { return r.zipArea; }
std::string LoginCountOf(const Record& r) { return std::to_string(r.loginCount); }
std::string PlayMinutesOf(const Record& r) { return std::to_string(r.playMinutes); }

// Each field once. The change records are written in an order of their own (see
// WriteChangeRecords); the gender and the shown-only fields are never written.
constexpr Field kFields[] = {
    kit::Text<&Record::userName>({Base::IDC_NAME, ui::Kind::Edit, "Name", ReadOnly}),
    kit::Text<&Record::password>({Base::IDC_PASSWORD, ui::Kind::Edit, "Password", ReadOnly}),
    kit::Choice<Record>({Base::IDC_AUTHORITY, ui::Kind::DropList, "AuthID"},
                        kit::MemberNumber<&Record::authority>()),
    kit::Shown<Record>({Base::IDC_USER_IP, ui::Kind::Edit, "User IP", ReadOnly}, &UserIpOf),
    kit::Check<&Record::block>({Base::IDC_BLOCK, ui::Kind::Check, "User Block"}),
    kit::Writes<Record>({Base::IDC_APPLY_BLOCK, ui::Kind::Button, "Apply Block"}),
    {Base::IDC_REG_DATE, ui::Kind::DatePicker, "Regist date", Disabled},
    {Base::IDC_REG_TIME, ui::Kind::TimePicker, "", Disabled},
    kit::Check<&Record::deleted>({Base::IDC_DELETED, ui::Kind::Check, "Is deleted", Disabled}),
    kit::Text<&Record::email>({Base::IDC_EMAIL, ui::Kind::Edit, "E-Mail", ReadOnly}),
    kit::Check<&Record::mail>({Base::IDC_MAILED, ui::Kind::Check, "Is mailed", Disabled}),
    kit::Text<&Record::residentNo>({Base::IDC_RESIDENT_NO, ui::Kind::Edit, "Jumin No", ReadOnly}),
    {0, ui::Kind::Static, "Age"},
    kit::Shown<Record>({Base::IDC_AGE, ui::Kind::Static, ""}, &AgeOf),
    kit::Text<&Record::zipCode>({Base::IDC_ZIP_CODE, ui::Kind::Edit, "ZipNo", ReadOnly | NewRow}),
    kit::Shown<Record>({Base::IDC_ZIP_AREA, ui::Kind::Edit, "", ReadOnly}, &ZipAreaOf),
    kit::Text<&Record::address>({Base::IDC_ADDRESS, ui::Kind::Edit, "Address", ReadOnly}),
    kit::Text<&Record::phone>({Base::IDC_PHONE, ui::Kind::Edit, "Phone", ReadOnly}),
    // Kept but never shown; they carry their values all the same.
    kit::Choice<Record>({Base::IDC_GENDER, ui::Kind::DropList, "Gender", Hidden | NewRow},
                        kit::MemberNumber<&Record::gender>()),
    {Base::IDC_LAST_LOGIN_DATE, ui::Kind::DatePicker, "Last login date", Hidden | Disabled},
    {Base::IDC_LAST_LOGIN_TIME, ui::Kind::TimePicker, "", Hidden | Disabled},
    kit::Shown<Record>({Base::IDC_LOGIN_COUNT, ui::Kind::Edit, "Login Count", Hidden | ReadOnly},
                       &LoginCountOf),
    kit::Shown<Record>({Base::IDC_PLAY_MIN, ui::Kind::Edit, "Play min", Hidden | ReadOnly},
                       &PlayMinutesOf),
    {Base::IDC_INCLUDE_CHAR, ui::Kind::Check, "Include Character", Hidden},
    kit::Text<&Record::parentName>({Base::IDC_PARENT_NAME, ui::Kind::Edit, "Parent Name", Hidden}),
    kit::Text<&Record::parentResidentNo>(
        {Base::IDC_PARENT_RESIDENT_NO, ui::Kind::Edit, "Jumin No", Hidden}),
    kit::Text<&Record::parentPhone>({Base::IDC_PARENT_PHONE, ui::Kind::Edit, "Phone", Hidden}),
    kit::Text<&Record::question>({Base::IDC_QUESTION, ui::Kind::Edit, "Question", Hidden}),
    kit::Text<&Record::answer>({Base::IDC_ANSWER, ui::Kind::Edit, "Answer", Hidden}),
    kit::Text<&Record::mobile>({Base::IDC_MOBILE, ui::Kind::Edit, "Mobile", Hidden}),
    kit::Writes<Record>({Base::IDC_WRITE, ui::Kind::Button, "Write"}),
};

// Built once on first use; the constructor hands it to EditorPage.
const kit::FieldTable<Record>& Fields() {
    static const kit::FieldTable<Record> table{kFields};
    return table;
}

// The columns after the user ID, in the order they are written, with the line of a failure.
struct ColumnStep {
    AccountColumn column;
    std::uint32_t failRow;
    const char* failText = nullptr;  // in place of a row
};
// Steps are written in this order and stop at the first failure, so the transaction undoes the
// earlier ones. A step with a failText shows that line, and any other step shows its message row.
constexpr ColumnStep kColumnSteps[] = {
    {AccountColumn::kUserName, 0, "FAIL - Change Real Name."},
    {AccountColumn::kResidentNo, 314},
    {AccountColumn::kEmail, 0, "FAIL - Change e-Mail Address."},
    {AccountColumn::kPhone, 316},
    {AccountColumn::kMobile, 317},
    {AccountColumn::kZipNo, 318},
    {AccountColumn::kAddress, 319},
    {AccountColumn::kMail, 320},
    {AccountColumn::kPassword, 321},
    {AccountColumn::kQuestion, 322},
    {AccountColumn::kAnswer, 323},
    {AccountColumn::kBlock, 324},
    {AccountColumn::kAuthority, 325},
};
// WriteParents uses these both to see whether anything changed and to write column by column.
constexpr ColumnStep kParentSteps[] = {
    {AccountColumn::kParentName, 327},
    {AccountColumn::kParentResidentNo, 328},
    {AccountColumn::kParentPhone, 329},
};

// Rows of the console's message texts, shown by ShowRow or formatted by FormatRow.
constexpr MsgRow kWrittenRow = 16, kWriteFailedRow = 17, kWritingRow = 161,
                        kUnknownAuthorityRow = 301, kDeleteFlagFailedRow = 310,
                        kUserIdFailedRow = 311, kUserIdTakenRow = 312, kParentsAddFailedRow = 326,
                        kParentsDeleteFailedRow = 330;

// Only operators of these levels see an account's password.
bool MaySeePassword(std::uint8_t level) { return level <= OperatorLevel::kOperator; }

// Compares byte by byte through tolower, so "Abc" and "aBC" match, while texts of different
// lengths never do.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The date picker gets the date at midnight.
ui::DateTime DatePart(const Timestamp& t) { return {t.year, t.month, t.day, 0, 0, 0}; }
// The time picker gets the time on a fixed date, since only its time part is used.
ui::DateTime TimePart(const Timestamp& t) { return {1899, 12, 30, t.hour, t.minute, t.second}; }

}  // namespace

CFormAccountEditorBase::CFormAccountEditorBase(ConsoleContext& console, AccountEditorHost& host)
    : EditorPage("Base", console, Fields(), MenuAuthorityTable::kAccountAuthority), m_host(host) {}

// Reads the first two digits as the year and the digit at index 7 as the century: 1 or 2 counts
// from 1899, 3 or 4 from 1999. Anything else, non-digits at the start, or a text of seven
// characters or fewer gives the unknown age. With "90" first and '1' at index 7, the age is year −
// 90 − 1899, one more than the plain difference of years.
std::string CFormAccountEditorBase::AgeText(const std::string& residentNo, int year) {
    constexpr std::size_t kCenturyDigit = 7;
    const auto digit = [&](std::size_t at) {
        return std::isdigit(static_cast<unsigned char>(residentNo[at])) != 0;
    };
    const bool born = residentNo.size() > kCenturyDigit && digit(0) && digit(1);
    const char century = born ? residentNo[kCenturyDigit] : '\0';
    if (century < '1' || century > '4') return " ? 세";
    const int yearOfCentury = (residentNo[0] - '0') * 10 + (residentNo[1] - '0');
    const int base = century <= '2' ? 1899 : 1999;
    return FormatText(" %d세", year - yearOfCentury - base);
}

void CFormAccountEditorBase::ConnectHandlers() {
    EditorPage::ConnectHandlers();
    On(IDC_WRITE, ui::Event::Clicked, &CFormAccountEditorBase::OnBnClickedWrite);
    On(IDC_APPLY_BLOCK, ui::Event::Clicked, &CFormAccountEditorBase::OnBnClickedApplyBlock);
}

// Gender items carry 0 and 1 as item data. The authority list is filled before Show so the stored
// authority can be selected. The dates are drawn separately because the date pickers have no
// member in the field table.
void CFormAccountEditorBase::OnInitDialog() {
    ui::ComboCtrl& gender = Combo(IDC_GENDER);
    gender.SetItemData(gender.AddString("0 Female"), 0);
    gender.SetItemData(gender.AddString("1 Male"), 1);
    FillAuthorityChoices();
    Show(m_loaded);
    ShowDates();
}

// With the password hidden, the edit shows an empty text in place of the stored one.
AccountRecord CFormAccountEditorBase::ShownOf(const AccountRecord& loaded) const {
    AccountRecord shown = loaded;
    if (!m_passwordShown) shown.password.clear();
    return shown;
}

OpLogRecord CFormAccountEditorBase::ActionRecord(kit::World world, std::uint16_t typeCode,
                                                 std::string text) const {
    return m_host.ActionRecord(world, typeCode, std::move(text));
}

void CFormAccountEditorBase::ShowAccount(const kit::Loaded<AccountRecord>& account) {
    // Decided anew from the logged-on operator's level at each show, before the account is shown.
    m_passwordShown = MaySeePassword(Console().loggedOn.level);
    Show(account);
    ShowDates();
}

void CFormAccountEditorBase::ShowEmpty(std::uint32_t userNo) {
    AccountRecord empty;
    empty.userNo = userNo;
    ShowAccount({empty, kit::World::None()});
}

void CFormAccountEditorBase::ShowDates() {
    if (!IsCreated()) return;
    const AccountRecord& record = m_loaded.record;
    ShowDate(IDC_REG_DATE, IDC_REG_TIME, record.registered);
    ShowDate(IDC_LAST_LOGIN_DATE, IDC_LAST_LOGIN_TIME, record.lastLogin);
}

void CFormAccountEditorBase::ShowDate(int dateId, int timeId, const Timestamp& stamp) {
    ui::DateTimeCtrl& date = DateTime(dateId);
    ui::DateTimeCtrl& time = DateTime(timeId);
    // An account without the date (nothing loaded, or a read that failed) shows none rather
    // than the last account's.
    if (!date.SetTime(DatePart(stamp))) {
        date.Clear();
        time.Clear();
        return;
    }
    time.SetTime(TimePart(stamp));
}

bool CFormAccountEditorBase::ReadAuthorityList() {
    const kit::World world = m_host.ChosenWorld();
    CAccountDB* db = m_host.AccountDB(world);
    if (!db) return false;
    // The table is emptied before the read, so a failed read leaves every entry absent and no
    // world. A database that cannot be reached returns before this and leaves the table as it was.
    m_authorities = {};
    const auto rows = db->GetAuthorities();
    if (rows) {
        m_authorities.world = world;
        for (const AuthorityRow& row : *rows) {
            // An id outside the ten slots is reported and skipped; a repeated id keeps its last
            // row.
            if (row.id < 0 || row.id >= AuthorityTable::kCount) {
                ShowLine(FormatRow(Console().texts.Msg.GetText(kUnknownAuthorityRow),
                                   {static_cast<long long>(row.id)}),
                         1);
                continue;
            }
            AuthorityTable::Entry& entry = m_authorities.entries[static_cast<std::size_t>(row.id)];
            entry = {true, row.name, row.loginable};
        }
    }
    // Refilled after success and failure alike, so the choices name what the table holds now.
    FillAuthorityChoices();
    return rows.has_value();
}

void CFormAccountEditorBase::FillAuthorityChoices() {
    if (!IsCreated()) return;
    // The choice is carried across the refill by value, because each item's data is its authority
    // id.
    long long chosen = m_shown.authority;
    kit::detail::ChosenValue(*this, IDC_AUTHORITY, chosen);
    ui::ComboCtrl& choices = Combo(IDC_AUTHORITY);
    choices.ResetContent();
    for (int id = 0; id < AuthorityTable::kCount; ++id) {
        const AuthorityTable::Entry& entry = m_authorities.entries[static_cast<std::size_t>(id)];
        const std::string text = entry.present ? FormatText("%d - %s", id, entry.name.c_str())
                                               : FormatText("%d - Unknown", id);
        choices.SetItemData(choices.AddString(text), static_cast<std::uintptr_t>(id));
    }
    kit::detail::ShowChoice(*this, IDC_AUTHORITY, chosen);
    MarkChanges();
}

void CFormAccountEditorBase::OnBnClickedWrite() {
    // The ID comes from the form's edit, not the record, so a write can rename the account.
    const std::string typedId = m_host.TypedUserId();
    std::optional<AccountRecord> edited = TakeEdits();
    if (!edited) return;
    if (!m_loaded.IsLoaded()) {
        ShowLine("FAIL - No account is loaded: load one before writing.", 1);
        return;
    }
    // Writes go to the world the account was read from, not to the chosen one.
    CAccountDB* db = m_host.AccountDB(m_loaded.world);
    if (!db) return;
    AccountRecord pending = BuildPending(*db, *edited, typedId);
    ShowLine(FormatRow(Console().texts.Msg.GetText(kWritingRow), {pending.userId}));
    if (!WriteAccount(*db, pending)) {
        ShowRow(kWriteFailedRow, 1);
        return;
    }
    // Change records follow only a committed write and compare against the pending record, so the
    // resident number replaced on deletion is recorded too.
    WriteChangeRecords(pending);
    ShowRow(kWrittenRow);
    // The reload hands the stored account back to the pages.
    m_host.ReloadAccount();
}

AccountRecord CFormAccountEditorBase::BuildPending(CAccountDB& db, AccountRecord edited,
                                                   const std::string& typedId) {
    AccountRecord& pending = edited;
    pending.userId = typedId;
    // The read-only edits are written as they show all the same; a password the page did not
    // show stays as it is stored.
    if (m_passwordShown) pending.password = m_shown.password;
    // These five read-only texts take the shown values over whatever the edits returned.
    for (std::string AccountRecord::*text :
         {&AccountRecord::userName, &AccountRecord::residentNo, &AccountRecord::email,
          &AccountRecord::phone, &AccountRecord::address})
        pending.*text = m_shown.*text;
    // A zip code the table does not know keeps the stored one.
    if (m_shown.zipCode != m_loaded.record.zipCode) {
        // A negative number means the table does not know the code; for -1, both zipNo and zipCode
        // keep their stored values.
        const std::int32_t zipNo = db.FindZipNo(m_shown.zipCode);
        if (zipNo >= 0) {
            pending.zipNo = zipNo;
            pending.zipCode = m_shown.zipCode;
        }
    }
    return pending;
}

bool CFormAccountEditorBase::WriteAccount(CAccountDB& db, AccountRecord& pending) {
    // The statements of one account go together: when one fails, none of them stays done.
    if (!db.BeginTransaction()) return false;
    const bool written = WriteStatements(db, pending);
    // EndTransaction is given the outcome so it can keep or undo the statements. The write counts
    // only when both the statements and the ending succeeded.
    return db.EndTransaction(written) && written;
}

bool CFormAccountEditorBase::WriteStatements(CAccountDB& db, AccountRecord& pending) {
    // The deleted flag goes first, before the ID it may rename.
    if (CAccountDB::Differs(AccountColumn::kDeleted, m_loaded.record, pending) &&
        !db.WriteColumn(AccountColumn::kDeleted, pending)) {
        ShowRow(kDeleteFlagFailedRow, 1);
        return false;
    }
    // A deleted account frees its ID and resident number for new accounts.
    if (pending.deleted && !pending.userId.starts_with('@')) {
        // For example, a deleted "abc" becomes "@abc". An ID that already starts with '@' is left
        // as it is, so deleting it again adds nothing.
        pending.userId = "@" + pending.userId;
        pending.residentNo = kDeletedResidentNo;
    }
    // A change of letter case only is no change of the ID.
    if (!SameIgnoringCase(pending.userId, m_loaded.record.userId)) {
        // An ID that differs, including one that was just given '@', must be free before it is
        // written, and FindFreeUserId may lengthen it.
        if (!FindFreeUserId(db, pending)) return false;
        if (!db.WriteColumn(AccountColumn::kUserId, pending)) {
            ShowRow(kUserIdFailedRow, 1);
            return false;
        }
    }
    // Each listed column is written only when it differs from the loaded record.
    for (const ColumnStep& step : kColumnSteps) {
        if (!CAccountDB::Differs(step.column, m_loaded.record, pending)) continue;
        if (!db.WriteColumn(step.column, pending)) {
            step.failText ? ShowLine(step.failText, 1) : ShowRow(step.failRow, 1);
            return false;
        }
    }
    return WriteParents(db, pending);
}

// Tries the wanted ID, and while an '@' ID is taken, adds one more '@' in front: if "@abc" is
// taken and "@@abc" is free, the result is "@@abc". A taken ID without '@' fails at once, and the
// search stops once the ID in game bytes exceeds kUserIdLimit.
bool CFormAccountEditorBase::FindFreeUserId(CAccountDB& db, AccountRecord& pending) {
    const std::string wanted = pending.userId;
    std::string id = wanted;
    while (true) {
        if (id.empty()) {
            ShowLine("FAIL - A user ID cannot be empty.", 1);
            return false;
        }
        // The look-up takes no more than this, so a longer ID cannot be known to be free.
        const auto bytes = CodePage::ToGame(id);
        if (!bytes || bytes->size() > UserNoRecord::kUserIdLimit) {
            ShowLine(wanted.starts_with('@')
                         ? FormatText("FAIL - No free user ID of at most %zu bytes for '%s'.",
                                      UserNoRecord::kUserIdLimit, wanted.c_str())
                         : FormatText("FAIL - The user ID '%s' is longer than %zu bytes.",
                                      wanted.c_str(), UserNoRecord::kUserIdLimit),
                     1);
            return false;
        }
        UserNoRecord lookup;
        lookup.userId = id;
        // A user number of 0 after the look-up means no account has this ID.
        db.user.p_UserGetUserNo(db, lookup);
        if (lookup.userNo == 0) break;
        if (!id.starts_with('@')) {
            ShowRow(kUserIdTakenRow, 1);
            return false;
        }
        id = "@" + id;
    }
    // Only a free ID reaches pending, which the caller then writes.
    pending.userId = id;
    return true;
}

bool CFormAccountEditorBase::WriteParents(CAccountDB& db, const AccountRecord& pending) {
    bool changed = false;
    // The || stops checking once one parent column differs.
    for (const ColumnStep& step : kParentSteps)
        changed = changed || CAccountDB::Differs(step.column, m_loaded.record, pending);
    if (!changed) return true;
    // Three empty parent texts remove the parents' row instead of writing empty columns.
    if (pending.parentName.empty() && pending.parentResidentNo.empty() &&
        pending.parentPhone.empty()) {
        if (db.DeleteParents(pending.userNo)) return true;
        ShowRow(kParentsDeleteFailedRow, 1);
        return false;
    }
    const auto rows = db.CountParents(pending.userNo);
    if (!rows) {
        ShowLine("FAIL - The parents' row could not be counted.", 1);
        return false;
    }
    // With no row yet the whole row is added, so the column writes below only ever touch an
    // existing row.
    if (*rows < 1) {
        if (db.AddParents(pending)) return true;
        ShowRow(kParentsAddFailedRow, 1);
        return false;
    }
    for (const ColumnStep& step : kParentSteps) {
        if (CAccountDB::Differs(step.column, m_loaded.record, pending) &&
            !db.WriteColumn(step.column, pending)) {
            ShowRow(step.failRow, 1);
            return false;
        }
    }
    return true;
}

// Writes one record per changed field, in this fixed order, comparing the loaded record with the
// pending one that was written.
void CFormAccountEditorBase::WriteChangeRecords(const AccountRecord& pending) {
    const AccountRecord& loaded = m_loaded.record;
    // A text member is recorded with both values: an e-mail changed from a to b gives "Change
    // E-mail, Before a, After b".
    const auto text = [&](const char* subject, std::string AccountRecord::*member) {
        if (loaded.*member != pending.*member)
            WriteChangeRecord(FormatText("%s, Before %s, After %s", subject,
                                         (loaded.*member).c_str(), (pending.*member).c_str()));
    };
    text("Change User Name", &AccountRecord::userName);
    text("Change User RNN", &AccountRecord::residentNo);
    // A password is never recorded, only that it changed.
    if (pending.password != loaded.password) WriteChangeRecord("Change Password");
    text("Change Question", &AccountRecord::question);
    text("Change Answer", &AccountRecord::answer);
    text("Change E-mail", &AccountRecord::email);
    text("Change Phone Number", &AccountRecord::phone);
    text("Change Mobile Phone Number", &AccountRecord::mobile);
    text("Change Zip Number", &AccountRecord::zipCode);
    text("Change Address", &AccountRecord::address);
    // Authorities are recorded by their names in the table, and an id outside the table gives an
    // empty name.
    if (pending.authority != loaded.authority)
        WriteChangeRecord(FormatText("Change Account Authority, Before %s, After %s",
                                     m_authorities.NameOf(loaded.authority).c_str(),
                                     m_authorities.NameOf(pending.authority).c_str()));
    text("Change Parent's Name", &AccountRecord::parentName);
    text("Change Parent's RNN", &AccountRecord::parentResidentNo);
    text("Change Parent's Phone Number", &AccountRecord::parentPhone);
    if (pending.mail != loaded.mail)
        WriteChangeRecord(FormatText("Recieved or Not e-Mail & SMS, %s",
                                     pending.mail ? "Recieved" : "Not Recieved"));
    if (pending.deleted != loaded.deleted)
        WriteChangeRecord(
            FormatText("Delete or Repare Account, %s", pending.deleted ? "Delete" : "Repare"));
    if (pending.block != loaded.block)
        WriteChangeRecord(FormatText("Block or Unblock, %s", pending.block ? "Block" : "Unblock"));
}

// Every change record goes to the loaded account's world under kChangeType.
void CFormAccountEditorBase::WriteChangeRecord(std::string text) {
    Console().actions.Write(ActionRecord(m_loaded.world, kChangeType, std::move(text)),
                            OpLogKind::kToUserNo);
}

void CFormAccountEditorBase::OnBnClickedApplyBlock() {
    // Reads the controls into m_shown, and stops here if the exchange fails.
    if (!UpdateData(true)) return;
    if (!m_loaded.IsLoaded()) {
        ShowLine("FAIL - No account is loaded: load one before writing.", 1);
        return;
    }
    if (m_shown.block == m_loaded.record.block) {
        ShowLine("No Change block data!");
        return;
    }
    CAccountDB* db = m_host.AccountDB(m_loaded.world);
    if (!db) return;
    // One call outside any transaction, writing only the block flag.
    if (!db->user.usp_User_SetBlock(*db, m_loaded.record.userNo,
                                    static_cast<std::int8_t>(m_shown.block))) {
        ShowLine("FAIL - Update user block data!", 1);
        return;
    }
    ShowLine("SUCCESS - Update user block data!");
    WriteChangeRecord(FormatText("Block or Unblock, %s", m_shown.block ? "Block" : "Unblock"));
    // The loaded record takes the new flag, so a later Write does not see the block as changed and
    // record it again.
    m_loaded.record.block = m_shown.block;
    MarkChanges();
}
