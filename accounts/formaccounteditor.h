// The account editor tool form: finds one account of one world by its ID or number, keeps the
// world's account database, and hands the loaded account to its pages, which write it back to
// the world it came from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/accounteditor/accounteditorhost.h"
#include "foundation/db/accountdb.h"
#include "foundation/formattext.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormAccountEditorSheet;

class CFormAccountEditor : public CToolForm, public AccountEditorHost {
public:
    static constexpr int IDC_SERVER = 1074;
    static constexpr int IDC_USER_ID = 1077;
    static constexpr int IDC_LOAD_USER_ID = 1193;
    static constexpr int IDC_USER_NO = 1078;
    static constexpr int IDC_LOAD_USER_NO = 1073;
    static constexpr int IDC_EDIT_CHARACTER = 1194;
    static constexpr int IDC_USER_COUNT = 1075;
    static constexpr int IDC_COUNT_TEXT = 1191;
    static constexpr int IDC_SHEET = 1079;

    explicit CFormAccountEditor(ConsoleContext& context);
    ~CFormAccountEditor() override;

    void ApplyOperatorLevel(std::uint8_t level) override;
    // Loads the account as Load by user no does.
    void LoadAccount(int world, std::uint32_t userNo) override;

    // Connects the chosen world's account database when it is not; false after a line.
    bool EnsureAccountDB();
    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    void OnBnClickedUserCount();
    // Opens the character editor on the account's characters.
    void OnBnClickedEditCharacter();

    CAccountDB* AccountDB(int world) override;
    CAccountDB* LoadedAccountDB() override;
    int LoadedWorld() const override { return m_loadedWorld; }
    int ChosenWorld() const override;
    std::string WorldName(int world) const override;
    std::uint32_t LoadedUserNo() const override { return m_account.userNo; }
    std::string TypedUserId() const override;
    bool ReadAuthorityList() override;
    void ReloadAccount() override;
    OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const override;

    CFormAccountEditorSheet& Sheet() const { return *m_sheet; }

    // The fields the controls show.
    int m_worldIndex = 0;
    std::uint32_t m_userNo = 0;
    std::string m_userId;
    std::string m_countText = " ? user registed";

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void TakeAccount(int world, const AccountRecord& record);
    void ForgetAccount(std::uint32_t userNo);
    void OnEnter(const ui::Notify& notify);
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                       int warn = 0) const;

    std::unique_ptr<CFormAccountEditorSheet> m_sheet;
    int m_connectedWorld = -1;
    CAccountDB m_db;
    // The loaded account and its world: what the pages write to.
    AccountRecord m_account;
    int m_loadedWorld = -1;
};
