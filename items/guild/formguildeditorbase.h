// The guild editor's base page: shows the guild on view, and on Apply sends the change to the
// world's manager server and writes it to the database whatever the server makes of it, with one
// action record per changed field; Delete removes the guild.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "items/guild/guildeditorhost.h"
#include "items/guild/guildmanagersession.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/editorpage.h"

class CFormGuildEditorBase : public kit::EditorPage<GuildRecord>,
                             public CGuildManagerSession::Listener {
public:
    static constexpr int IDC_NUMBER = 1382, IDC_NAME = 1383, IDC_PASSWORD = 1384,
                         IDC_CREATE_DATE = 1392, IDC_TYPE = 1387, IDC_GRADE = 1388,
                         IDC_STONE_LEVEL = 1390, IDC_MEMBER_COUNT = 1585, IDC_MAX_MEMBERS = 1385,
                         IDC_MONEY = 1386, IDC_FAME = 1389, IDC_EXP = 1391,
                         IDC_DISMISS_STATUS = 1400, IDC_DISMISS_DATE = 1401,
                         IDC_WAR_REQUEST_DATE = 1393, IDC_WAR_START_DATE = 1394,
                         IDC_WAR_END_DATE = 1395, IDC_ENEMY = 1396, IDC_WIN = 1397, IDC_LOSE = 1398,
                         IDC_DRAW = 1399, IDC_INTRO = 1402, IDC_NOTIFY_DATE = 1403,
                         IDC_NOTIFY_CHAR_ID = 1404, IDC_NOTIFY = 1405, IDC_APPLY = 1293,
                         IDC_DELETE = 1408;
    static constexpr std::uint16_t kChangeType = OpLogType(160, 10),
                                   kDeleteType = OpLogType(160, 12);
    // What the manager server and the database both take: a name of at most 16 bytes in the
    // game's code page, a password of at most 9 characters and 12 bytes.
    static constexpr std::size_t kNameBytes = 16, kPasswordBytes = 12, kPasswordChars = 9;
    // The manager server's answers to a guild data change.
    static constexpr std::uint16_t kApplied = 5696, kInvalidGuild = 5697, kNotFound = 5698,
                                   kTooManyMembers = 5699;

    CFormGuildEditorBase(ConsoleContext& console, GuildEditorHost& host);

    // Shows the guild and keeps it as the loaded one; none ({}) empties the page.
    void ShowGuild(const kit::Loaded<GuildRecord>& guild, std::size_t memberCount);
    void ForgetOperatorWork() override { ShowGuild({}, 0); }

    void OnApply();
    void OnDelete();
    void OnDataChangeResult(std::uint16_t result) override;

    // The body of the guild data change command: the applied values, and the loaded ones where
    // the command carries what the page does not change.
    static std::vector<std::uint8_t> DataChangeBody(const GuildRecord& loaded,
                                                    const GuildRecord& applied);

protected:
    void ConnectHandlers() override;
    void OnInitDialog() override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

private:
    // A change of the loaded guild; it is written to the world the guild was read from.
    struct Change {
        kit::Loaded<GuildRecord> before;
        GuildRecord after;
    };

    // The loaded guild with what the operator typed; nothing after a line when a value does
    // not fit.
    std::optional<GuildRecord> TakeGuildEdits();
    void Write(const Change& change);

    GuildEditorHost& m_host;
    CGuildManagerSession m_manager;
};
