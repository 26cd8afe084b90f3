// The "Money Viewer" log: the accounts of a world with a character or an account storage that
// holds at least a minimum of money, each with its storage, its four character slots and the
// total, largest total first; deleted characters and those above an admin level are left out.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/db/accountdb.h"
#include "foundation/db/gamedb.h"
#include "logs/misclog/formmisclogmoney.h"
#include "logs/misclog/misclogitem.h"
#include "logs/misclog/moneyuserrecord.h"

struct MoneyCharacterRow;

class MiscLogMoney : public MiscLogItem {
public:
    // The least minimum the query takes.
    static constexpr std::uint64_t kLeastMinimum = 1000000;

    explicit MiscLogMoney(ConsoleContext& console) : MiscLogItem(console) {}

    void ResetParameters() override;
    const char* GetName() const override { return "Money Viewer"; }
    bool Query() override;
    bool Save() override;

protected:
    ui::Page& ParameterPage() override { return m_page; }
    void SetListColumns() override;

private:
    bool ReadCharacters(CAccountDB& accountDB, CGameDB& charDB,
                        const CFormMiscLogMoney::Parameters& parameters);
    bool ReadStorages(CAccountDB& accountDB, CGameDB& charDB,
                      const CFormMiscLogMoney::Parameters& parameters);
    bool ReadSlots(CGameDB& charDB, const CFormMiscLogMoney::Parameters& parameters);
    // Whether the character is shown: not deleted, not above the admin level, in a slot the
    // record has (a line says so of one that is not).
    bool Shows(const MoneyCharacterRow& row, const CFormMiscLogMoney::Parameters& parameters);
    // The record of the account number, appended when there is none yet.
    MoneyUserRecord& RecordOf(std::int32_t userNo);
    void LookUpId(CAccountDB& accountDB, MoneyUserRecord& record);
    void SortByTotal();
    void FillList();
    std::string FileName() const;

    CFormMiscLogMoney m_page;
    kit::WorldLink<CAccountDB> m_accountDB{m_console, &WorldConnector::ConnectAccountDB};
    kit::WorldLink<CGameDB> m_charDB{m_console, &WorldConnector::ConnectCharDB};
    std::vector<MoneyUserRecord> m_records;
    std::unordered_map<std::int32_t, std::size_t> m_recordOfUser;
};
