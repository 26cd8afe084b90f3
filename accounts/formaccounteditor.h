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
#include "shell/kit/worldlink.h"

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
    void ForgetOperatorWork() override;
    // Loads the account as Load by user no does.
    void LoadAccount(int world, std::uint32_t userNo) override;

    void OnCbnSelchangeServer();
    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    void OnBnClickedUserCount();
    // Opens the character editor on the account's characters.
    void OnBnClickedEditCharacter();

    CAccountDB* AccountDB(kit::World world) override { return m_accountDB.For(world); }
    kit::World ChosenWorld() const override { return m_world; }
    const kit::Loaded<AccountRecord>& Account() const override;
    std::string WorldName(kit::World world) const override;
    std::string TypedUserId() const override;
    std::uint32_t UserNo() const override { return m_userNo; }
    bool ReadAuthorityList() override;
    void ReloadAccount() override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

    CFormAccountEditorSheet& Sheet() const { return *m_sheet; }

    // The fields the controls show.
    std::uint32_t m_userNo = 0;
    std::string m_userId;
    std::string m_countText = " ? user registed";

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // Shows the world chosen in the world list and makes it the chosen one.
    void ShowWorld(kit::World world);
    // Reads the account of the number from the world and hands it to the pages; a failed read
    // shows an empty account with only the number.
    void LoadByNumber(kit::World world, std::uint32_t userNo);
    void TakeAccount(kit::World world, const AccountRecord& record);
    void ForgetAccount(std::uint32_t userNo);
    void OnEnter(const ui::Notify& notify);
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                       int warn = 0) const;

    std::unique_ptr<CFormAccountEditorSheet> m_sheet;
    kit::WorldLink<CAccountDB> m_accountDB{Context(), &WorldConnector::ConnectAccountDB};
    kit::World m_world;
};
