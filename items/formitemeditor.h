// The item editor tool form: loads one item of one world by its key, shows the key's fields and
// hands the item to the pages of its sheet; other forms open an item here with OpenItem.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "items/item/itemeditorhost.h"
#include "shell/kit/itemopener.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/worldlink.h"

class CFormItemEditorSheet;

class CFormItemEditor : public CToolForm, public ItemEditorHost, public ItemOpener {
public:
    static constexpr int IDC_SERVER = 1073, IDC_ITEM_KEY = 1122, IDC_LOAD = 1123,
                         IDC_KEY_STATE = 1129, IDC_EDIT_OWNER = 1130, IDC_WORLD = 1124,
                         IDC_MAKE_DATE = 1126, IDC_SERIAL = 1128, IDC_ZONE = 1125,
                         IDC_MAKE_METHOD = 1127, IDC_NOT_USE = 1061, IDC_SHEET = 1079;

    explicit CFormItemEditor(ConsoleContext& context);
    ~CFormItemEditor() override;

    void ApplyOperatorLevel(std::uint8_t level) override;
    // Forgets the item and empties every page; the world stays chosen.
    void ForgetOperatorWork() override;

    void OpenItem(kit::World world, std::uint64_t key) override;
    void CreateItemFor(kit::World world, std::uint32_t ownerNo) override;

    void OnCbnSelchangeServer();
    void OnBnClickedLoad();
    void OnBnClickedEditOwner();

    kit::World ChosenWorld() const override { return m_world; }
    CGameDB* CharDB(kit::World world) override { return m_charDB.For(world); }
    ItemKey TypedKey() override;
    const kit::Loaded<LoadedItem>& Loaded() const override { return m_item; }
    void LoadItem(kit::World world, ItemKey key) override;
    void TakeCreatedKey(ItemKey key) override;
    void ForgetLoaded() override;
    void ReloadOwner(kit::World world, std::uint32_t charNo) override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

    // The key the form shows, and the state of that key.
    ItemKey Key() const { return m_key; }
    KeyState State() const { return m_state; }

    CFormItemEditorSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // Makes the world the chosen one, and the one the combo shows.
    void ChooseWorld(kit::World world);
    // Reads the item of the key from the world into m_item; false after a line.
    bool ReadItem(kit::World world);
    void SetKeyState(KeyState state);
    void ShowItemKey();
    void OnEnter(const ui::Notify& notify);
    void ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                       int warn = 0) const;

    std::unique_ptr<CFormItemEditorSheet> m_sheet;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    kit::World m_world;
    ItemKey m_key = 0;
    KeyState m_state = kInvalid;
    kit::Loaded<LoadedItem> m_item;
};
