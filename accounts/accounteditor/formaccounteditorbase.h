// The account editor's base page: shows the loaded account, marks what no longer matches it,
// writes the operator's changes all or nothing to the world the account came from with one
// action record per changed field, and sets the block flag alone. It also keeps the world's
// login authorities, which name its authority choices.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "accounts/accounteditor/authoritytable.h"
#include "foundation/db/accountrecords.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/editorpage.h"

class CAccountDB;

class CFormAccountEditorBase : public kit::EditorPage<AccountRecord> {
public:
    static constexpr int IDC_NAME = 1134, IDC_PASSWORD = 1162, IDC_AUTHORITY = 1084,
                         IDC_USER_IP = 1069, IDC_BLOCK = 1064, IDC_APPLY_BLOCK = 1099,
                         IDC_REG_DATE = 1082, IDC_REG_TIME = 1085, IDC_DELETED = 1066,
                         IDC_EMAIL = 1056, IDC_MAILED = 1063, IDC_RESIDENT_NO = 1053,
                         IDC_AGE = 1192, IDC_ZIP_CODE = 1059, IDC_ZIP_AREA = 1060,
                         IDC_ADDRESS = 1061, IDC_PHONE = 1057, IDC_GENDER = 1080,
                         IDC_LAST_LOGIN_DATE = 1083, IDC_LAST_LOGIN_TIME = 1081,
                         IDC_LOGIN_COUNT = 1067, IDC_PLAY_MIN = 1068, IDC_INCLUDE_CHAR = 1070,
                         IDC_PARENT_NAME = 1135, IDC_PARENT_RESIDENT_NO = 1062,
                         IDC_PARENT_PHONE = 1065, IDC_QUESTION = 1054, IDC_ANSWER = 1055,
                         IDC_MOBILE = 1058, IDC_WRITE = 1098;
    static constexpr std::uint16_t kChangeType = OpLogType(110, 10);
    // The resident number a deleted account keeps.
    static constexpr const char* kDeletedResidentNo = "000000-0000000";

    CFormAccountEditorBase(ConsoleContext& console, AccountEditorHost& host);

    // Shows the account read from the database and keeps it as the loaded one, with its world.
    void ShowAccount(const kit::Loaded<AccountRecord>& account);
    // Shows an empty account with only its number: nothing is loaded, so nothing is written.
    void ShowEmpty(std::uint32_t userNo);
    void ForgetOperatorWork() override { ShowAccount({}); }
    // Reads the chosen world's login authorities into the table and names the authority
    // choices from it; false, the table unchanged, when the database cannot be reached.
    bool ReadAuthorityList();

    void OnBnClickedWrite();
    void OnBnClickedApplyBlock();

    AuthorityTable& Authorities() { return m_authorities; }
    // " %d세" of the age the resident number gives in the local year, " ? 세" when its century
    // digit is not 1 to 4.
    static std::string AgeText(const std::string& residentNo, int year);

protected:
    void ConnectHandlers() override;
    void OnInitDialog() override;
    // Without the password for an operator who may not see it.
    AccountRecord ShownOf(const AccountRecord& loaded) const override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

private:
    void ShowDates();
    // The date and time pickers show the timestamp, or nothing when it holds no date.
    void ShowDate(int dateId, int timeId, const Timestamp& stamp);
    void FillAuthorityChoices();
    AccountRecord BuildPending(CAccountDB& db, AccountRecord edited, const std::string& typedId);
    bool WriteAccount(CAccountDB& db, AccountRecord& pending);
    bool WriteStatements(CAccountDB& db, AccountRecord& pending);
    bool FindFreeUserId(CAccountDB& db, AccountRecord& pending);
    bool WriteParents(CAccountDB& db, const AccountRecord& pending);
    void WriteChangeRecords(const AccountRecord& pending);
    void WriteChangeRecord(std::string text);

    AccountEditorHost& m_host;
    // Whether the operator the account was shown to may see its password.
    bool m_passwordShown = false;
    AuthorityTable m_authorities;
};
