// The storage viewer tool form: loads one account's storage, storage money and charged items
// from a world's character database into its sheet, and serves the storage page's writes on the
// world the storage came from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/storage/storagedata.h"
#include "accounts/storage/storagehost.h"
#include "foundation/db/gamedb.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormStorageSheet;

// The account the form is asked for, as its edits show it.
struct StorageQuery {
    std::string userId;
    std::uint32_t userNo = 0;
};

class CFormStorage : public CToolForm, public StorageHost {
public:
    static constexpr int IDC_SERVER = 1073, IDC_USER_ID = 1077, IDC_LOAD_USER_ID = 1092,
                         IDC_USER_NO = 1078, IDC_LOAD_USER_NO = 1093, IDC_SHEET = 1079;

    explicit CFormStorage(ConsoleContext& context);
    ~CFormStorage() override;

    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    // Loads the storage of the query's account from the chosen world into the pages. false
    // after a line when a step failed; the pages then show nothing and offer nothing to write.
    bool LoadStorage();

    CGameDB* LoadedWorldDB() override;
    OpLogRecord ActionRecord(std::uint16_t typeCode, std::string text) const override;

    // The form's own connection, on which every load and write runs.
    CGameDB& CharDB() { return m_db; }
    const StorageData& Storage() const { return m_storage; }
    CFormStorageSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // Opens the world's character database unless it is the open one.
    bool EnsureCharDB(int world);
    void Forget();
    bool ReadStorage();
    void ReadChargedItems();

    std::unique_ptr<CFormStorageSheet> m_sheet;
    int m_worldIndex = 0;
    StorageQuery m_query;
    int m_connectedWorld = -1;
    CGameDB m_db;
    StorageData m_storage;
};
