/*
 * Reads one account and its lists from the account database, and writes the account editor's
 * changes back one column at a time. Each read runs a statement through a ProcedureCall on this
 * object. It then pulls the columns of the current row with the chained getters in the exact order
 * of the query's select list, and closes the cursor before the next statement runs on the same
 * handle. Writes use a table of one UPDATE per AccountColumn, indexed by the enum's value. Differs
 * uses that table to find the changed columns, and WriteColumn uses it to send each one with its
 * value and the account number bound as parameters.
 */
#include "foundation/db/accountdb.h"

#include <array>

#include "foundation/db/procedurecall.h"

namespace {

using Record = AccountRecord;

// The statement of a column: a text column binds its member up to its width, a number column
// the number its function gives.
struct ColumnStatement {
    // The UPDATE text: its first marker takes the column's value and its second takes the account
    // number.
    const char* text;
    // Text or Number sets exactly one of member and number. Differs and WriteColumn take the text
    // path whenever member is non-null.
    std::string Record::*member = nullptr;
    // The most bytes the bound text may take; it stays 0 for number columns.
    std::size_t limit = 0;
    // Widens the record's field to the 32-bit value that is compared and bound. For example, an
    // authority of 3 gives 3.
    std::int32_t (*number)(const Record&) = nullptr;
};

constexpr ColumnStatement Text(const char* statement, std::string Record::*member,
                               std::size_t limit) {
    return {statement, member, limit, nullptr};
}
constexpr ColumnStatement Number(const char* statement, std::int32_t (*number)(const Record&)) {
    return {statement, nullptr, 0, number};
}

// In the order of AccountColumn.
constexpr std::array kColumns = {
    Number("UPDATE tUser SET bIsDelete = ? WHERE nUserNo=?",
           [](const Record& r) -> std::int32_t { return r.deleted; }),
    Text("UPDATE tUser SET sUserID = ? WHERE nUserNo=?", &Record::userId, Record::kUserIdLimit),
    Text("UPDATE tUser SET sUserName = ? WHERE nUserNo=?", &Record::userName,
         Record::kUserNameLimit),
    Text("UPDATE tUser SET sJuminNo = ? WHERE nUserNo=?", &Record::residentNo,
         Record::kResidentNoLimit),
    Text("UPDATE tUser SET sEmail = ? WHERE nUserNo=?", &Record::email, Record::kEmailLimit),
    Text("UPDATE tUser SET sPhoneNo = ? WHERE nUserNo=?", &Record::phone, Record::kPhoneLimit),
    Text("UPDATE tUser SET sMobileNo = ? WHERE nUserNo=?", &Record::mobile, Record::kMobileLimit),
    Number("UPDATE tUser SET nZipNo = ? WHERE nUserNo=?",
           [](const Record& r) -> std::int32_t { return r.zipNo; }),
    Text("UPDATE tUser SET sAddress = ? WHERE nUserNo=?", &Record::address, Record::kAddressLimit),
    Number("UPDATE tUser SET bIsMail = ? WHERE nUserNo=?",
           [](const Record& r) -> std::int32_t { return r.mail; }),
    Text("UPDATE tUser SET sUserPW = ? WHERE nUserNo=?", &Record::password, Record::kPasswordLimit),
    Text("UPDATE tUser SET sQuestion = ? WHERE nUserNo=?", &Record::question,
         Record::kQuestionLimit),
    Text("UPDATE tUser SET sAnswer = ? WHERE nUserNo=?", &Record::answer, Record::kAnswerLimit),
    Number("UPDATE tUser SET bIsBlock = ? WHERE nUserNo=?",
           [](const Record& r) -> std::int32_t { return r.block; }),
    Number("UPDATE tUser SET nAuthID = ? WHERE nUserNo=?",
           [](const Record& r) -> std::int32_t { return r.authority; }),
    Text("UPDATE tUserParents SET sParentsName = ? WHERE nUserNo=?", &Record::parentName,
         Record::kParentNameLimit),
    Text("UPDATE tUserParents SET sParentsJuminNo = ? WHERE nUserNo=?", &Record::parentResidentNo,
         Record::kParentResidentNoLimit),
    Text("UPDATE tUserParents SET sParentsPhone = ? WHERE nUserNo=?", &Record::parentPhone,
         Record::kParentPhoneLimit),
};
// This checks only the count, so an entry out of the enum's order would still compile and write
// the wrong column. New columns go at the end of both the enum and the table.
static_assert(kColumns.size() == static_cast<std::size_t>(AccountColumn::kParentPhone) + 1);

// The enum's value is the index, from 0 up to kParentPhone, and the assertion above ties that
// range to the table's size.
const ColumnStatement& StatementOf(AccountColumn column) {
    return kColumns[static_cast<std::size_t>(column)];
}

}  // namespace

bool CAccountDB::GetAccount(std::uint32_t userNo, AccountRecord& record) {
    // Reset first so that no field of an earlier account survives a failed or partial read.
    record = {};
    UserRecord base;
    base.userNo = userNo;
    // On failure the record keeps only the number, so the caller can still tell which account was
    // asked for.
    if (!user.usp_User_getUser(*this, base)) {
        record.userNo = userNo;
        return false;
    }
    record.userNo = base.userNo;
    record.userId = base.userId;
    record.password = base.password;
    record.userName = base.userName;
    // The procedure's numbered values and text map in column order onto authority, gender, block
    // and userIp.
    record.authority = base.value1;
    record.gender = base.value2;
    record.block = base.value3;
    record.userIp = base.text4;
    record.registered = base.date;

    // The LEFT JOIN keeps the account's row even when its zip number has no tZipCode entry.
    ProcedureCall details(*this,
                          "SELECT u.sJuminNo, u.sQuestion, u.sAnswer, u.sEmail, u.sPhoneNo, "
                          "u.sMobileNo, u.nZipNo, u.sAddress, u.bIsMail, u.bIsDelete, "
                          "u.nLoginCount, u.nPlayTime, u.dLastLogin, z.sZIPCODE, z.sArea "
                          "FROM tUser u LEFT JOIN tZipCode z ON z.nZipNo = u.nZipNo "
                          "WHERE u.nUserNo = ?");
    details.In<SqlParam::U32>(record.userNo);
    // With no row, the record keeps only the base data from usp_User_getUser and the read reports
    // failure.
    if (!details.RunAndFetch()) return false;
    // Each getter takes the next column, so these chains must follow the select list exactly: 15
    // columns from sJuminNo to sArea.
    GetString(record.residentNo).GetString(record.question).GetString(record.answer);
    GetString(record.email).GetString(record.phone).GetString(record.mobile);
    GetLong(record.zipNo).GetString(record.address).GetUTinyInt(record.mail);
    GetUTinyInt(record.deleted).GetULong(record.loginCount).GetULong(record.playMinutes);
    GetTimestamp(record.lastLogin).GetString(record.zipCode).GetString(record.zipArea);
    // Closed before the parents' query, which runs on this same statement.
    CloseCursor();

    ProcedureCall parents(*this,
                          "SELECT sParentsName, sParentsJuminNo, sParentsPhone FROM tUserParents "
                          "WHERE nUserNo = ?");
    parents.In<SqlParam::U32>(record.userNo);
    // Only the Run must succeed. With no tUserParents row, the parents' fields stay empty from the
    // reset and the read still returns true.
    if (!parents.Run()) return false;
    if (Fetch())
        GetString(record.parentName)
            .GetString(record.parentResidentNo)
            .GetString(record.parentPhone);
    CloseCursor();
    return true;
}

std::optional<std::vector<AuthorityRow>> CAccountDB::GetAuthorities() {
    // An empty result gives an empty vector rather than nothing, so a caller can tell no
    // authorities apart from a failed call.
    if (!user.p_UserGetAuthList(*this)) return std::nullopt;
    std::vector<AuthorityRow> rows;
    while (Fetch()) {
        AuthorityRow& row = rows.emplace_back();
        GetLong(row.id).GetString(row.name).GetUTinyInt(row.loginable);
    }
    CloseCursor();
    return rows;
}

std::optional<std::vector<PayRow>> CAccountDB::GetPayList(std::uint32_t userNo) {
    if (!user.usp_KVX_getPayList(*this, userNo)) return std::nullopt;
    std::vector<PayRow> rows;
    while (Fetch()) {
        PayRow& row = rows.emplace_back();
        // One element is added per fetched row, and its columns are read in the procedure's order;
        // the two chains here together cover its five columns.
        GetLong(row.orderNo).GetTimestamp(row.date).GetString(row.method);
        GetLong(row.cash).GetString(row.pgTid);
    }
    CloseCursor();
    return rows;
}

std::optional<std::vector<BuyRow>> CAccountDB::GetBuyList(std::uint32_t userNo) {
    if (!user.usp_KVX_getBuyList(*this, userNo)) return std::nullopt;
    std::vector<BuyRow> rows;
    while (Fetch()) {
        BuyRow& row = rows.emplace_back();
        GetLong(row.orderNo).GetTimestamp(row.date).GetLong(row.goodsNo).GetString(row.goodsName);
        GetLong(row.unitCount).GetString(row.unit).GetLong(row.taker);
        GetString(row.orderType).GetLong(row.price).GetString(row.pointType);
    }
    CloseCursor();
    return rows;
}

std::optional<std::vector<PcRoomRow>> CAccountDB::GetPcRooms() {
    if (!pcbang.usp_Pcbang_getPcbangList(*this)) return std::nullopt;
    std::vector<PcRoomRow> rows;
    while (Fetch()) {
        PcRoomRow& row = rows.emplace_back();
        GetLong(row.roomNo).GetLong(row.masterNo).GetString(row.name).GetString(row.businessNo);
        GetString(row.phone).GetString(row.fax).GetString(row.manager);
        // The column after the manager's phone is not shown.
        std::int32_t unused = 0;
        // The value goes into a throwaway so that the getters after it stay on the right columns.
        GetString(row.managerPhone).GetLong(unused);
        // The address takes five consecutive columns, one per array element.
        for (std::string& part : row.address) GetString(part);
        GetString(row.program).GetShort(row.pcCount).GetUTinyInt(row.grade);
        GetTimestamp(row.date).GetString(row.location);
    }
    CloseCursor();
    return rows;
}

std::int32_t CAccountDB::FindZipNo(const std::string& zipCode) {
    constexpr std::size_t kZipCodeLimit = 20;
    ProcedureCall call(*this, "SELECT nZipNo FROM tZipCode WHERE sZIPCODE=?");
    call.InText(SqlText::W, zipCode, kZipCodeLimit);
    // -1 stands for no match. The cursor is closed whether or not a row came back.
    std::int32_t zipNo = -1;
    if (call.RunAndFetch()) GetLong(zipNo);
    CloseCursor();
    return zipNo;
}

// Text columns compare the strings and number columns compare the values their functions give.
// Fields that no table entry reads, such as gender or loginCount, never make two records differ.
bool CAccountDB::Differs(AccountColumn column, const AccountRecord& a, const AccountRecord& b) {
    const ColumnStatement& statement = StatementOf(column);
    if (statement.member) return a.*statement.member != b.*statement.member;
    return statement.number(a) != statement.number(b);
}

bool CAccountDB::WriteColumn(AccountColumn column, const AccountRecord& record) {
    const ColumnStatement& statement = StatementOf(column);
    ProcedureCall call(*this, statement.text);
    // Computed only for number columns. The value is bound before the account number because every
    // table statement has its value marker first.
    const std::int32_t number = statement.member ? 0 : statement.number(record);
    if (statement.member)
        call.InText(SqlText::W, record.*statement.member, statement.limit);
    else
        call.In<SqlParam::I32>(number);
    call.In<SqlParam::U32>(record.userNo);
    // A statement that ran on no row wrote nothing: the account or its parents' row is gone.
    return call.Run() && AffectedRows() > 0;
}

// The count comes from the single COUNT(*) row. A count of 0 is the case where WriteColumn on a
// parents' column matches no row.
std::optional<std::int32_t> CAccountDB::CountParents(std::uint32_t userNo) {
    ProcedureCall call(*this, "SELECT COUNT(*) FROM tUserParents WHERE nUserNo = ?");
    call.In<SqlParam::U32>(userNo);
    if (!call.RunAndFetch()) return std::nullopt;
    std::int32_t count = 0;
    GetLong(count);
    CloseCursor();
    return count;
}

bool CAccountDB::AddParents(const AccountRecord& record) {
    ProcedureCall call(*this,
                       "INSERT INTO tUserParents (nUserNo,sParentsName,sParentsJuminNo,"
                       "sParentsPhone) VALUES (?,?,?,?)");
    // Bound in the order of the four markers: account number, name, resident number, phone. Each
    // text is bound with its own column's limit.
    call.In<SqlParam::U32>(record.userNo)
        .InText(SqlText::W, record.parentName, AccountRecord::kParentNameLimit)
        .InText(SqlText::W, record.parentResidentNo, AccountRecord::kParentResidentNoLimit)
        .InText(SqlText::W, record.parentPhone, AccountRecord::kParentPhoneLimit);
    return call.Run();
}

bool CAccountDB::DeleteParents(std::uint32_t userNo) {
    ProcedureCall call(*this, "DELETE FROM tUserParents WHERE nUserNo=?");
    call.In<SqlParam::U32>(userNo);
    // Execute's raw answer is kept because a searched DELETE that removes no row answers
    // SQL_NO_DATA, which counts as success here.
    const SQLRETURN ret = call.Execute();
    return OdbcSucceeded(ret) || ret == SQL_NO_DATA;
}
