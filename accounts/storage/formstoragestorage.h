// The storage viewer's first page: the stored items of the shown account with their names,
// counts, places and keys, and its money. It writes a changed money value, deletes the chosen
// items and opens the item editor, each write recorded against the account.
#pragma once

#include <cstdint>

#include "accounts/storage/storagedata.h"
#include "accounts/storage/storagehost.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CGameDB;

class CFormStorageStorage : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1113, IDC_DELETE = 1147, IDC_MONEY = 1070,
                         IDC_APPLY_MONEY = 1149, IDC_EDIT = 1148;
    static constexpr std::uint16_t kMoneyType = OpLogType(150, 10),
                                   kDeleteType = OpLogType(150, 12);

    CFormStorageStorage(ConsoleContext& console, StorageHost& host);

    // Shows the storage and lets the page's writes act on it; null empties the page and leaves
    // it nothing to write.
    void ShowStorage(StorageData* storage);
    void ApplyOperatorLevel(std::uint8_t level) override;
    void ForgetOperatorWork() override { ShowStorage(nullptr); }

    void OnApplyMoney();
    void OnDelete();
    // Opens the first chosen item in the item editor, in the storage's world.
    void OnEdit();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void ShowRows();
    void ShowMoney();
    void EnableWrites();
    // Deletes the item of the list row, removes the row and records it; false after a line.
    bool DeleteRow(CGameDB& db, int row);
    // The database of the shown storage's world; null when none is shown or after a line.
    CGameDB* StorageDB();
    kit::World StorageWorld() const;
    void Record(std::uint16_t typeCode, std::string text, OpLogKind kind) const;

    StorageHost& m_host;
    StorageData* m_storage = nullptr;
    std::uint64_t m_money = 0;
    bool m_mayWrite = false;
};
