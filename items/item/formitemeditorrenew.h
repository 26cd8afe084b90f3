// The item editor's charged item renewal page: lengthens by a number of minutes the usable time
// of every time-limited item of the chosen world that expires at or after a chosen moment, and
// the end of every time-limited charged buff of that world, through a connection of its own.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/db/gamedb.h"
#include "items/item/itemeditorhost.h"
#include "platform/ui/datetimectrl.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/worldlink.h"

struct RenewFields {
    ui::DateTime filterDate, filterTime;
    std::int32_t minutes = 0;
    int checkOnly = 0;
};

class CFormItemEditorRenew : public kit::OperatorPage {
public:
    static constexpr int IDC_FILTER_DATE = 1470, IDC_FILTER_TIME = 1169, IDC_MINUTES = 1471,
                         IDC_RENEW = 1472, IDC_CHECK_ONLY = 1473;

    CFormItemEditorRenew(ConsoleContext& console, ItemEditorHost& host);

    // The page has no row of the menu-authority table: every level but the Observer renews.
    void ApplyOperatorLevel(std::uint8_t level) override;
    void OnBnClickedRenew();
    // The page's own connection to the world, connected now when it is not; null after a line.
    CGameDB* Database(kit::World world) { return m_db.For(world); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // What one run did to the items.
    struct Tally {
        int applied = 0, failed = 0, checkedOnly = 0;
    };
    // Renews the items' rows; nothing after a line when they cannot be counted or read.
    std::optional<Tally> RenewItems(CGameDB& db);

    ItemEditorHost& m_host;
    kit::WorldLink<CGameDB> m_db{Console(), &WorldConnector::ConnectCharDB};
    RenewFields m_fields;
    bool m_mayWrite = false;
};
