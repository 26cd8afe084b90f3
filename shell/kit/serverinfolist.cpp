/*
 * Reads the script names in the list script for the script combos, lists a loaded script's worlds,
 * and loads a chosen script with a report to the message list. Each call reads the list script
 * again; no names are kept between calls.
 */
#include "shell/kit/serverinfolist.h"

#include <optional>
#include <vector>

#include "foundation/db/oplogrecord.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfoedition.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"

namespace ServerInfoList {
namespace {

// The line that names a loaded script.
constexpr MsgRow kLoadedRow = 0;

// The script names of the list script, in its order; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadNames() {
    Scripter list;
    // The edition setting is applied to the reader before any file is loaded.
    ServerInfoEdition::ApplyToReader();
    if (!list.LoadFile(CServerInfo::kListPath)) return std::nullopt;
    std::vector<std::string> names;
    for (int i = 0; i < list.GetDataCount(); ++i)
        if (auto name = list.IsDataOfFormat(i, 0) ? list.GetFieldText(i, 0) : std::nullopt)
            names.push_back(GameTextToUtf8(*name));
    return names;
}

}  // namespace

bool FillCombo(ui::ComboCtrl& combo) {
    const std::optional<std::vector<std::string>> names = ReadNames();
    if (!names) return false;
    // The combo is emptied only after the names were read, so a read failure leaves it untouched.
    combo.ResetContent();
    for (const std::string& name : *names) combo.AddString(name);
    combo.SetCurSel(0);
    return true;
}

std::string FirstScript() {
    const std::optional<std::vector<std::string>> names = ReadNames();
    return names && !names->empty() ? names->front() : std::string();
}

void FillWorlds(ui::ComboCtrl& combo, const CServerInfo& info) {
    combo.ResetContent();
    for (std::int32_t n = 0; n < info.GetWorldCount(); ++n) {
        WORLD_INFO world;
        if (info.GetWorld(world, n)) combo.AddString(world.name);
    }
    // SetCurSel is skipped on an empty combo, which has no entry 0.
    if (combo.GetCount() > 0) combo.SetCurSel(0);
}

std::string WorldName(const CServerInfo& info, int position) {
    WORLD_INFO world;
    // A negative position returns empty before GetWorld is asked.
    return position >= 0 && info.GetWorld(world, position) ? world.name : std::string();
}

std::string WorldTargetText(const CServerInfo& info, int position) {
    return OpLogFitting(WorldName(info, position), OpLogRecord::kTargetTextLimit);
}

bool Load(CServerInfo& info, const std::string& name, const CTextTable& msg, MsgList& messages) {
    if (!info.Load(name)) {
        // The failure line beeps (warn 1); the reader's own lines follow without a beep.
        messages.ShowMessage("ERROR - Script Read Fail !!!>", 1);
        for (int i = 0; i < info.GetMessageCount(); ++i)
            messages.AddMessage(*info.GetMessageLine(i), 0);
        return false;
    }
    // The row is data, never a format: only its first "%s" takes the name.
    std::string line = msg.GetText(kLoadedRow);
    // For example, a row 'Loaded %s (%s)' with the name 'w1' becomes 'Loaded w1 (%s)'; a row
    // without '%s' is shown as it is.
    if (const auto at = line.find("%s"); at != std::string::npos) line.replace(at, 2, name);
    messages.AddMessage(line, 0);
    return true;
}

}  // namespace ServerInfoList
