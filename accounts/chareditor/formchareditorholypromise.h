// The character editor's holy promise page: shows the loaded character's entry (the character
// above it) and its members, deletes selected entries and sets the entry's rejoinable and
// member-acceptable dates, with one action record per write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorHolyPromise : public kit::OperatorPage {
public:
    static constexpr int IDC_REJOIN_DATE = 1604, IDC_REJOIN_TIME = 1605, IDC_REJOIN_NOW = 1460,
                         IDC_ACCEPT_DATE = 1602, IDC_ACCEPT_TIME = 1603, IDC_ACCEPT_NOW = 1459,
                         IDC_APPLY_DATE = 1148, IDC_LIST = 1240, IDC_DELETE = 1147;
    static constexpr std::uint16_t kDeleteType = 53772, kDateType = 54026;

    CFormCharEditorHolyPromise(ConsoleContext& console, CharEditorHost& host);

    // The entry and members of the character just loaded; null after a failed load.
    void ShowHolyPromise(const HolyPromiseData* data);
    const HolyPromiseData* ShownRecord() const { return m_data; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnApplyDate();
    void OnDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void SetNow(ui::DateTime& date, ui::DateTime& time);
    void AddRow(const std::string& type, std::intptr_t index, std::int32_t charNo,
                std::uint8_t flag, std::uint16_t level, const std::string& name,
                const Timestamp& regist, const Timestamp& lastLogin, const Timestamp& rejoin,
                const Timestamp& accept);
    CharEditorHost& m_host;
    const HolyPromiseData* m_data = nullptr;
    bool m_mayWrite = true;
    ui::DateTime m_acceptDate, m_rejoinDate, m_acceptTime, m_rejoinTime;
};
