// The "Base" page of the guild academy editor: the chosen academy's figures, and the master
// and notice that the operator may change in the world the academy was read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/guildacademyrows.h"
#include "foundation/db/oplogrecord.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/editorpage.h"

class CGameDB;

class GuildAcademyEditorBase : public kit::EditorPage<GuildAcademyRecord> {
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
        // The world's character database, connected; null after a line.
        virtual CGameDB* CharDB(kit::World world) = 0;
        // The world the operator chose last.
        virtual kit::World ChosenWorld() const = 0;
    };

    GuildAcademyEditorBase(ConsoleContext& console, Host& host);

    // Shows the academy read from its world, with the number of its members; {} shows none.
    void ShowAcademy(const kit::Loaded<GuildAcademyRecord>& academy, std::size_t memberCount);
    void ForgetOperatorWork() override { ShowAcademy({}, 0); }

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    // The academy's writes leave no action record.
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

private:
    void OnBnClickedApply();

    Host& m_host;
    std::size_t m_memberCount = 0;
};
