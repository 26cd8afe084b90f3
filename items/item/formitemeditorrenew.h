// The item editor's charged item renewal page: lengthens by a number of minutes the usable time
// of every time-limited item of the world that expires at or after a chosen moment, and the end
// of every time-limited charged buff of the world; one action record per run that writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/db/oplogrecord.h"
#include "items/item/itemeditorhost.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

struct RenewFields {
    ui::DateTime filterDate, filterTime;
    std::int32_t minutes = 0;
    int checkOnly = 0;
};

class CFormItemEditorRenew : public ui::Page {
public:
    static constexpr int IDC_FILTER_DATE = 1470, IDC_FILTER_TIME = 1169, IDC_MINUTES = 1471,
                         IDC_RENEW = 1472, IDC_CHECK_ONLY = 1473;
    static constexpr std::uint16_t kRenewType = OpLogType(110, 10);

    CFormItemEditorRenew(ConsoleContext& console, ItemEditorHost& host);

    void ApplyOperatorLevel(std::uint8_t level);
    void OnBnClickedRenew();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // What one run did to the items.
    struct Tally {
        int applied = 0, failed = 0, checkedOnly = 0;
    };
    // Renews the items' rows; nothing after a line when they cannot be counted or read.
    std::optional<Tally> RenewItems();
    void WriteAction(const Tally& tally, bool buffsRenewed);
    void ShowLine(const std::string& line, int warn = 0);

    ConsoleContext& m_console;
    ItemEditorHost& m_host;
    RenewFields m_fields;
    bool m_writes = false;
};
