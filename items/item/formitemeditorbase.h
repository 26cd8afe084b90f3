// The item editor's base page: shows the loaded item's owner, place, flags and option rows,
// lets the operator edit the rows in place and look owners up, and creates, changes or
// deletes the item with one action record each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/itemkey.h"
#include "items/item/itemeditorhost.h"
#include "items/item/itemproperties.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/worldlink.h"

// What the page's fields show.
struct ItemPageFields {
    std::string workMode;
    std::string dbWriteDate;
    std::string userId;
    std::uint32_t userNo = 0;
    std::string charId;
    std::uint32_t charNo = 0;
    std::uint32_t searchNumber = 0;
    std::uint16_t slot = 0;
    std::string slotName;
    std::uint32_t flags = 0;
};

class CFormItemEditorBase : public kit::OperatorPage {
public:
    static constexpr int IDC_WORK_MODE = 1134, IDC_DB_WRITE_DATE = 1135, IDC_USER_ID = 1077,
                         IDC_USER_NO = 1078, IDC_APPLY_USER_ID = 1139, IDC_APPLY_USER_NO = 1141,
                         IDC_CHAR_ID = 1131, IDC_CHAR_NO = 1129, IDC_APPLY_CHAR_ID = 1132,
                         IDC_APPLY_CHAR_NO = 1130, IDC_ITEM_ID = 1133, IDC_SEARCH_NUMBER = 1460,
                         IDC_SEARCH = 1459, IDC_STORAGE_TYPE = 1081, IDC_SLOT = 1119,
                         IDC_SLOT_NAME = 1137, IDC_FLAGS = 1063, IDC_PROPERTIES = 1136,
                         IDC_MAP_ID = 1461, IDC_CREATE_KEY = 1146, IDC_DELETE = 1147,
                         IDC_APPLY = 1091;
    enum WorkMode { kCreate = 0, kEdit = 1, kEditStorage = 2, kError = 3, kNothing = 4 };
    static constexpr std::uint16_t kCreateType = OpLogType(110, 9),
                                   kChangeType = OpLogType(110, 10),
                                   kDeleteType = OpLogType(110, 12);

    CFormItemEditorBase(ConsoleContext& console, ItemEditorHost& host);

    void SetWorkMode(int mode);
    WorkMode Mode() const { return m_mode; }
    void ShowLoadedItem();
    // Shows no item, no owner and no look-up: the logoff's page.
    void ForgetOperatorWork() override;
    void ShowProperties(std::uint32_t itemId, const ItemOptionBlock& block);
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnBnClickedApply();
    void OnBnClickedCreateItemKey();
    void OnBnClickedDelete();
    void OnBnClickedApplyUserId();
    void OnBnClickedApplyUserNo();
    // Shows the result of a user ID or number look-up and remembers what it found.
    void ShowUserLookUp(bool found);
    void OnBnClickedApplyCharId();
    void OnBnClickedApplyCharNo();
    void OnSearch();
    // Create mode for an item of the owner: the number as "Char No.", its look-up and a new
    // key. With storage type 4 chosen the number is a guild's, the owner of its storage.
    void CreateItemFor(std::uint32_t ownerNo);
    // The operator chose a world on the form: a world other than the new key's ends create mode.
    void OnWorldChosen(kit::World world);

    ItemKeyMaker& KeyMaker() { return m_keyMaker; }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void FillLists();
    // Colours the fields by the work mode, the owner look-ups and the loaded item.
    void MarkFields();
    void EnableOwnerControls(bool user, bool character);
    void EnableCreateOwners();
    void OnStorageTypeChanged();
    void OnItemIdChanged();
    // A value the operator typed into a property row: the row counts as changed.
    void OnValueChanged(const ui::Notify& notify);
    void OnEnter(const ui::Notify& notify);
    // The selected item's id; nothing after a line when none is chosen.
    std::optional<std::uint32_t> ChosenItemId();
    void Create();
    void Modify();
    // The loaded item when the form's key is still its key; else nothing after a line.
    const kit::Loaded<LoadedItem>* LoadedItemOnView();
    // The first free slot of the owner's storage, or the typed one when it is free; nothing
    // after a line.
    std::optional<std::uint16_t> SlotFor(CGameDB& db, std::uint32_t owner,
                                         std::uint8_t storageType);
    bool WriteOptions(CGameDB& db, ItemKey key, std::uint32_t itemId, const ItemOptionBlock& block);
    void WriteAction(kit::World world, CGameDB& db, std::uint16_t typeCode, std::string text,
                     std::uint8_t storageType, std::uint32_t owner);

    ItemEditorHost& m_host;
    ItemKeyMaker m_keyMaker;
    // The look-ups' connection to the chosen world.
    kit::WorldLink<CGameDB> m_db{Console(), &WorldConnector::ConnectCharDB};
    WorkMode m_mode = kNothing;
    // The key "CreateItemKey" made, with the world it was made for; none outside create mode.
    kit::Loaded<ItemKey> m_created;
    ItemPageFields m_fields;
    int m_itemIndex = -1;
    int m_storageType = 0;
    // The rows the list shows, for the item id they were made for.
    std::vector<PropertyRow> m_rows;
    std::uint32_t m_rowsItemId = 0;
    // The last owner look-ups: whether they found one, and what.
    struct LookUp {
        bool found = false;
        std::string id;
        std::uint32_t number = 0;
    };
    LookUp m_userLookUp, m_charLookUp;
};
