// The character editor's bulk creation page: reads accounts, characters and modifications from
// a workbook, shows them, and creates or changes them in the world chosen in the editor, through
// connections of its own.
#pragma once

#include <cstdint>
#include <string>

#include "accounts/chareditor/bulkrows.h"
#include "accounts/chareditor/chareditorhost.h"
#include "accounts/chareditor/defaultcharacterdata.h"
#include "foundation/db/accountdb.h"
#include "foundation/db/gamedb.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/itemkey.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/myexcel.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldlink.h"

class CFormCharEditorCreate : public kit::OperatorPage {
public:
    static constexpr int IDC_OPEN = 1070, IDC_PATH = 1049, IDC_CREATE = 1272, IDC_ACCOUNT = 1277,
                         IDC_CHARACTER = 1278, IDC_MODIFY = 1280, IDC_ACCOUNTS = 1069,
                         IDC_CHARACTERS = 1276;
    static constexpr std::uint16_t kCreateType = OpLogType(131, 9);
    static constexpr const char* kWorkbookSuffix = "/data/createchar.xls";

    // The three check boxes.
    struct Choices {
        int accounts = 1;
        int characters = 1;
        int modify = 0;
    };

    CFormCharEditorCreate(ConsoleContext& console, CharEditorHost& host);

    void ApplyOperatorLevel(std::uint8_t level) override;
    // The workbook read last, with its accounts' passwords, is the last operator's work.
    void ForgetOperatorWork() override;
    const BulkWorkbook& Workbook() const { return m_book; }
    const std::string& WorkbookPath() const { return m_path; }

    void OnBnClickedOpen();
    // 1 read, whatever ended the scan; 0 when the workbook or its first sheet cannot be read.
    int ReadWorkbook(const std::string& path);
    void OnBnClickedCreate();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ResetCharacterColumns();
    void ShowAccounts();
    void ShowAccountCharacters(const std::string& accountId);
    void ShowCharacters();
    void ShowModifyRows();
    void AddCharacterRow(int number, const BulkCharacterRow& row, const std::string& items);
    std::string ItemsText() const;
    void OnModifyClicked();
    void OnAccountsClick(const ui::Notify& notify);
    void OnAccountsKey(const ui::Notify& notify);
    void RememberCell(const ui::Notify& notify);
    void ShowSummary();
    void WriteRecord(kit::World world, int accounts, int characters);
    CharEditorHost& m_host;
    CMyExcel m_excel;
    std::string m_path;
    BulkWorkbook m_book;
    DefaultCharacterData m_defaults;
    ItemKeyMaker m_keys;
    kit::WorldLink<CAccountDB> m_accountDB;
    kit::WorldLink<CGameDB> m_charDB;
    Choices m_choices;
    // The row and column of the last click or key in either list.
    int m_row = 0, m_column = 0;
    bool m_mayWrite = false;
    CSortList m_sorter;
};
