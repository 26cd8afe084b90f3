// The character editor's item page: the loaded character's items filtered by storage type,
// the way to the item editor for one of them or for a new one, and the deletion of chosen
// items with a record each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/sortlist.h"

class CFormCharEditorItem : public kit::OperatorPage {
public:
    static constexpr int IDC_VIEW_ALL = 1077, IDC_EQUIP = 1114, IDC_INVEN = 1115, IDC_GUILD = 1119,
                         IDC_QUEST = 1116, IDC_EMBLEM = 1074, IDC_SEA_WAR = 1075, IDC_REWARD = 1076,
                         IDC_MH_SKIN = 1118, IDC_MH_FURNITURE = 1117, IDC_MH_ACCESSORY = 1120,
                         IDC_MH_TILE = 1121, IDC_LIST = 1113, IDC_EDIT = 1148, IDC_CREATE = 1146,
                         IDC_DELETE = 1147;
    static constexpr std::uint16_t kDeleteType = OpLogType(121, 12);
    // Storage types 0 to 16 each, and one for every type above.
    static constexpr int kTypes = 18;

    CFormCharEditorItem(ConsoleContext& console, CharEditorHost& host);

    // The items to show; null empties the page and leaves it nothing to write. The list stays
    // the form's.
    void ShowItems(const CharacterItemList* items);
    const CharacterItemList* ShownRecord() const { return m_items; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    // "%03d-NAME" of an equipment position, the name padded to 18 characters.
    static std::string EquipPositionText(int position);

    void OnEdit();
    void OnCreate();
    void OnDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void EnableWrites();
    void OnFilter();
    void ShowRows();
    CharEditorHost& m_host;
    const CharacterItemList* m_items = nullptr;
    bool m_mayWrite = false;
    bool m_viewAll = true;
    std::array<bool, kTypes> m_showType{};
    CSortList m_sorter;
};
