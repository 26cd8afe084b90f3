// The list of server-info scripts that forms offer in a combo, and the lines that say how
// loading a chosen script went.
#pragma once

#include <string>

#include "foundation/script/serverinfo.h"

class CTextTable;
class MsgList;

namespace ui {
class ComboCtrl;
}

namespace ServerInfoList {

// Refills the combo with the script names of the list script and selects the first; the combo
// is left as it was when the list script cannot be read.
bool FillCombo(ui::ComboCtrl& combo);
// The first script name of the list script, the one FillCombo selects; empty when the list
// script cannot be read or names none.
std::string FirstScript();
// Refills the combo with the names of the script's worlds, in script order, and selects the
// first: the world list of every world-bound form.
void FillWorlds(ui::ComboCtrl& combo, const CServerInfo& info);
// The name of the script's world at that position, as FillWorlds lists it; empty for none.
std::string WorldName(const CServerInfo& info, int position);
// That name as the target text of an action record in that world: cut to what the record's
// field takes, so that a long name does not cost the record.
std::string WorldTargetText(const CServerInfo& info, int position);
// Loads the named script into info and reports the outcome to messages: the Msg table's row 0
// with the name, or "ERROR - Script Read Fail !!!>" and the reader's lines.
bool Load(CServerInfo& info, const std::string& name, const CTextTable& msg, MsgList& messages);

}  // namespace ServerInfoList
