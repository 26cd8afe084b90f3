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
#include "shell/kit/worldlink.h"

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
    void ForgetOperatorWork() override;

    void OnCbnSelchangeServer();

    void OnBnClickedLoadUserID();
    void OnBnClickedLoadUserNo();
    // Loads the storage of the query's account from the chosen world into the pages. false
    // after a line when a step failed; the pages then show nothing and offer nothing to write.
    bool LoadStorage();

    // The form's own connection to the world's character database, on which every load and
    // write runs.
    CGameDB* CharDB(kit::World world) override { return m_charDB.For(world); }
    kit::World GetWorldIndex() const override { return m_storage.world; }
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

    const StorageData& Storage() const { return m_storage; }
    CFormStorageSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void Forget();
    bool ReadStorage(CGameDB& db, kit::World world);
    void ReadChargedItems(CGameDB& db);

    std::unique_ptr<CFormStorageSheet> m_sheet;
    kit::World m_world;
    StorageQuery m_query;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    StorageData m_storage;
};
