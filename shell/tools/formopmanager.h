// The operator manager tool form: the operator accounts (list, create, delete, password and
// level) and the menu-authority table, on the application's operator database.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class COPDB;

class CFormOPManager : public CToolForm {
public:
    static constexpr int IDC_REFRESH = 1189;
    static constexpr int IDC_OPERATOR_LIST = 1184;
    static constexpr int IDC_ID = 1133;
    static constexpr int IDC_OLD_PW = 1190;
    static constexpr int IDC_NEW_PW = 1185;
    static constexpr int IDC_CHECK_PW = 1186;
    static constexpr int IDC_LEVEL = 1102;
    static constexpr int IDC_CHANGE_PW = 1187;
    static constexpr int IDC_CHANGE_LEVEL = 1074;
    static constexpr int IDC_CREATE = 1146;
    static constexpr int IDC_DELETE = 1147;
    static constexpr int IDC_LOAD = 1363;
    static constexpr int IDC_SAVE = 1269;
    // The combo of each menu-authority row, by row.
    static constexpr std::array<int, 8> kMenuCombos = {1356, 1357, 1361, 1358,
                                                       1359, 1360, 1362, 1365};

    explicit CFormOPManager(ConsoleContext& context) : CToolForm(context, ToolKey::kOpManager) {}
    ~CFormOPManager() override;

    // Empties the operator list and the ID and password edits.
    void ForgetOperatorWork() override;

    // Reads the menu-authority table the console works from, as ReadMenuAuthority does.
    static void LoadAtStart(ConsoleContext& context);

    void RefreshOperatorList();
    void LoadMenuAuthority();
    void SaveMenuAuthority();
    // 1 when the new password may be set, 0 (with a line saying why) when not.
    int CheckNewPassword();

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // Closes an open connection and connects the operator database anew: 1 connected, 0 not.
    int ConnectOpDB();
    void DisconnectOpDB();
    COPDB& OpDB() const;
    // Reads the console's menu-authority table, with the line that says how it went; every row
    // requires a Master when the operator database cannot be reached. False when the table was
    // not read.
    static bool ReadMenuAuthority(ConsoleContext& context);
    // Sets each row's combo to the console's menu-authority table.
    void ShowMenuAuthority();
    void OnListSelChange();
    void OnChangePassword();
    void OnChangeLevel();
    void OnCreate();
    void OnDelete();
    // The level combo's text of a level; empty for a level it has no item for.
    std::string LevelText(int level);
    // The level selection may be given by the logged-on operator; says so when not.
    bool MayGrantSelectedLevel();
    void ClearNewPasswords();

    std::string m_id, m_oldPassword, m_newPassword, m_checkPassword;
    int m_level = -1;
};

