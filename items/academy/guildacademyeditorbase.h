// The "Base" page of the guild academy editor: the chosen academy's figures, and the master
// and notice that an operator with the right may change.
#pragma once

#include <cstdint>

#include "foundation/db/guildacademyrows.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

class CGameDB;

class GuildAcademyEditorBase : public ui::Page {
public:
    static constexpr int IDC_GUILD_NO = 1382, IDC_MASTER_NO = 1383, IDC_MASTER_NAME = 1384,
                         IDC_GUILD_MASTER = 1390, IDC_MEMBERS = 1585, IDC_MAX_MEMBERS = 1385,
                         IDC_MONEY = 1386, IDC_POINT = 1389, IDC_RANK = 1391, IDC_GRADUATES = 1395,
                         IDC_NOTIFY_DATE = 1403, IDC_NOTIFY = 1405, IDC_INTRO = 1402,
                         IDC_END_BUFF = 1394, IDC_APPLY = 1293;
    // The notice travels in a block of 1024 bytes with its terminating zero.
    static constexpr std::size_t kNotifyBytes = 1023;

    // What the page asks of its form.
    class Host {
    public:
        virtual ~Host() = default;
        // The chosen world's character database, connected; null after a line.
        virtual CGameDB* ConnectedDB() = 0;
        // The academy was changed in the database: show it as it is now.
        virtual void AcademyChanged(std::int32_t guildNo) = 0;
    };

    GuildAcademyEditorBase(ConsoleContext& console, Host& host);

    void ShowAcademy(const GuildAcademyRecord& academy, std::size_t memberCount);
    void Clear();
    void ApplyOperatorLevel(std::uint8_t level);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void OnBnClickedApply();
    void Show();
    void ShowLine(const std::string& text, int warn = 0) const;

    ConsoleContext& m_console;
    Host& m_host;
    GuildAcademyRecord m_shown;
    std::size_t m_memberCount = 0;
};
