// The item editor's base page: shows the loaded item's owner, place, flags and option rows,
// lets the operator edit the rows in place and look owners up, and creates, changes or
// deletes the item with one action record each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/oplogrecord.h"
#include "foundation/formattext.h"
#include "items/item/itemeditorhost.h"
#include "foundation/itemkey.h"
#include "items/item/itemproperties.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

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
    std::string value;
};

class CFormItemEditorBase : public ui::Page {
public:
    static constexpr int IDC_WORK_MODE = 1134, IDC_DB_WRITE_DATE = 1135, IDC_USER_ID = 1077,
                         IDC_USER_NO = 1078, IDC_APPLY_USER_ID = 1139, IDC_APPLY_USER_NO = 1141,
                         IDC_CHAR_ID = 1131, IDC_CHAR_NO = 1129, IDC_APPLY_CHAR_ID = 1132,
                         IDC_APPLY_CHAR_NO = 1130, IDC_ITEM_ID = 1133, IDC_SEARCH_NUMBER = 1460,
                         IDC_SEARCH = 1459, IDC_STORAGE_TYPE = 1081, IDC_SLOT = 1119,
                         IDC_SLOT_NAME = 1137, IDC_FLAGS = 1063, IDC_PROPERTIES = 1136,
                         IDC_VALUE = 1138, IDC_MAP_ID = 1461, IDC_CREATE_KEY = 1146,
                         IDC_DELETE = 1147, IDC_APPLY = 1091;
    enum WorkMode { kCreate = 0, kEdit = 1, kEditStorage = 2, kError = 3, kNothing = 4 };
    static constexpr std::uint16_t kCreateType = OpLogType(110, 9),
                                   kChangeType = OpLogType(110, 10),
                                   kDeleteType = OpLogType(110, 12);

    CFormItemEditorBase(ConsoleContext& console, ItemEditorHost& host);

    void SetWorkMode(int mode);
    WorkMode Mode() const { return m_mode; }
    void ShowLoadedItem();
    // Shows no item, no owner and no look-up: the logoff's page.
    void Forget();
    void ShowProperties(std::uint32_t itemId, const ItemOptionBlock& block);
    void ApplyOperatorLevel(std::uint8_t level);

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
    // Create mode for a new item in the guild's storage: a new key, storage type 4 and the
    // guild as the item's owner, which no character look-up replaces.
    void StartGuildItem(std::uint32_t guildNo);

    // Rows whose value the operator changed since the last load.
    bool RowChanged(int row) const;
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
    bool GuildOwned() const;
    void OnStorageTypeChanged();
    void OnItemIdChanged();
    void OnCellClick(const ui::Notify& notify);
    void OnEnter(const ui::Notify& notify);
    void TakeValue();
    // The selected item's id; nothing after a line when none is chosen.
    std::optional<std::uint32_t> ChosenItemId();
    void Create();
    void Modify();
    // True when the form's key and world are those of its loaded item; else false after a line.
    bool LoadedItemOnView();
    // The first free slot of the owner's storage, or the typed one when it is free; nothing
    // after a line.
    std::optional<std::uint16_t> SlotFor(std::uint32_t owner, std::uint8_t storageType);
    bool WriteOptions(std::uint32_t itemId, const ItemOptionBlock& block);
    void WriteAction(std::uint16_t typeCode, std::string text, std::uint8_t storageType,
                     std::uint32_t owner);
    bool ConnectPageDB();
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values, int warn = 0);
    void ShowLine(const std::string& line, int warn = 0);

    ConsoleContext& m_console;
    ItemEditorHost& m_host;
    ItemKeyMaker m_keyMaker;
    CGameDB m_db;
    int m_connectedWorld = -1;
    WorkMode m_mode = kNothing;
    ItemPageFields m_fields;
    int m_itemIndex = -1;
    int m_storageType = 0;
    // The rows the list shows, for the item id they were made for.
    std::vector<PropertyRow> m_rows;
    std::uint32_t m_rowsItemId = 0;
    std::vector<bool> m_changed;
    // The last owner look-ups: whether they found one, and what.
    struct LookUp {
        bool found = false;
        std::string id;
        std::uint32_t number = 0;
    };
    LookUp m_userLookUp, m_charLookUp;
    int m_editRow = -1;
    // The guild whose storage a create readied; 0 none.
    std::uint32_t m_guildOwner = 0;
};
