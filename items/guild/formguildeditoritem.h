// The guild editor's item page: the items in the guild's storage; Create and Edit hand the work
// to the item editor, Delete deletes the chosen items.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/gamedbitem.h"
#include "foundation/db/oplogrecord.h"
#include "items/guild/guildeditorhost.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CGameDB;

class CFormGuildEditorItem : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1113, IDC_CREATE = 1146, IDC_EDIT = 1148, IDC_DELETE = 1147;
    static constexpr std::uint16_t kDeleteType = OpLogType(164, 12);

    CFormGuildEditorItem(ConsoleContext& console, GuildEditorHost& host);

    void ShowItems(const GuildItemList& storage);
    void ForgetOperatorWork() override { ShowItems({}); }

    void OnCreate();
    void OnEdit();
    void OnDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    GuildEditorHost& m_host;
    // The rows the list shows, by the item data of its rows.
    GuildItemList m_storage;
};
