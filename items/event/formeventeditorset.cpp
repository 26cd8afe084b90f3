/*
 * Describes the event editor's Set page as a fixed control table and, when the dialog opens, fills
 * three of its drop lists with fixed entries. The buttons and the event list have named ids; every
 * other control uses its number directly, and OnInitDialog refers to its drop lists by those same
 * numbers, so the two must match. Entries with id 0 are labels or group markers.
 */
#include "items/event/formeventeditorset.h"

#include "platform/ui/comboctrl.h"

namespace {

using Page = CFormEventEditorSet;
using ui::Flag::NewRow;

// Seven Group entries each close with a GroupEnd before the next one opens. Level and Person are
// each followed by a second number edit labelled "~". The twenty class checks come in four runs of
// five, each begun by NewRow, the first by the group's own.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Event Editor Set", ui::Flag::Wide},
    {Page::IDC_REFRESH, ui::Kind::Button, "Refresh", NewRow},
    {Page::IDC_NEW, ui::Kind::Button, "New"},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply"},
    {Page::IDC_EVENTS, ui::Kind::ListBox, "", ui::Flag::Wide | NewRow},
    {0, ui::Kind::Group, "Title", NewRow},
    {1237, ui::Kind::Check, ""},
    {1134, ui::Kind::DropList, ""},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Time Limit"},
    {1058, ui::Kind::NumberEdit, "min"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Start Condition", NewRow},
    {1207, ui::Kind::DatePicker, "Open Time"},
    {1049, ui::Kind::NumberEdit, "Wait (min)"},
    {1208, ui::Kind::DropList, "Next", NewRow},
    {1051, ui::Kind::NumberEdit, "min After"},
    {1220, ui::Kind::DropList, "Repeat"},
    {1057, ui::Kind::NumberEdit, "times"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Reward", NewRow},
    {1212, ui::Kind::DropList, "Reward 1"},
    {1213, ui::Kind::DropList, "Reward 2"},
    {1214, ui::Kind::DropList, "Reward 3"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Boundary Condition", NewRow},
    {1050, ui::Kind::NumberEdit, "Level"},
    {1052, ui::Kind::NumberEdit, "~"},
    {1055, ui::Kind::NumberEdit, "Person"},
    {1056, ui::Kind::NumberEdit, "~"},
    {1219, ui::Kind::DropList, "Join Count", NewRow},
    {1054, ui::Kind::NumberEdit, "times"},
    {1211, ui::Kind::DropList, "Pre-quest"},
    {1221, ui::Kind::DropList, "Boundary Item"},
    {1233, ui::Kind::Check, "Male", NewRow},
    {1234, ui::Kind::Check, "Female"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Joinable class", NewRow},
    {1210, ui::Kind::Check, "Fighter"},
    {1222, ui::Kind::Check, "C-Fighter"},
    {1223, ui::Kind::Check, "Warrior"},
    {1224, ui::Kind::Check, "Gladiator"},
    {1225, ui::Kind::Check, "Berserker"},
    {1228, ui::Kind::Check, "Cleric", NewRow},
    {1229, ui::Kind::Check, "H-Cleric"},
    {1230, ui::Kind::Check, "Paladin"},
    {1231, ui::Kind::Check, "Holyknight"},
    {1232, ui::Kind::Check, "Guardian"},
    {1369, ui::Kind::Check, "Archer", NewRow},
    {1244, ui::Kind::Check, "H-Archer"},
    {1368, ui::Kind::Check, "Scout"},
    {1245, ui::Kind::Check, "H-Shooter"},
    {1367, ui::Kind::Check, "Ranger"},
    {1366, ui::Kind::Check, "Mage", NewRow},
    {1246, ui::Kind::Check, "WizMage"},
    {1365, ui::Kind::Check, "Enchanter"},
    {1247, ui::Kind::Check, "Warrock"},
    {1364, ui::Kind::Check, "Wizard"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Boundery Map", NewRow},
    {1215, ui::Kind::DropList, "Map 1"},
    {1216, ui::Kind::DropList, "Map 2"},
    {1217, ui::Kind::DropList, "Map 3"},
    {1218, ui::Kind::DropList, "Map 4"},
    {0, ui::Kind::GroupEnd},
};

}  // namespace

// kControls has static storage, so the span returned stays valid for as long as the page uses it.
std::span<const ui::ControlSpec> CFormEventEditorSet::ControlTable() const { return kControls; }

// The only entries the page's lists hold.
void CFormEventEditorSet::OnInitDialog() {
    // Control 1208 is the drop list labelled "Next" in the table, and it gets two entries.
    for (const char* entry : {"종료 후", "발생 후"}) Combo(1208).AddString(entry);
    // The drop lists labelled "Repeat" and "Join Count" get the same two entries in the same
    // order. No other drop list of the table is filled here.
    for (int id : {1220, 1219})
        for (const char* entry : {"무제한", "1일 횟수 제한"}) Combo(id).AddString(entry);
}
