// The character editor's base page: shows the loaded character's base data and shape, marks
// what the operator changed, and writes the changes with one action record per changed field;
// its "Delete Date" box deletes a character through the world's manager server or repairs a
// deleted one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/chareditor/chareditorhost.h"
#include "accounts/chareditor/charmanagersession.h"
#include "foundation/db/dbrecords.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/editorpage.h"
#include "shell/kit/fieldtable.h"

class CFormCharEditorBase : public kit::EditorPage<CharacterBaseRecord>,
                            public CCharManagerSession::Listener {
public:
    static constexpr int IDC_CHAR_ID = 1113, IDC_CHAR_NO = 1080, IDC_USER_NO = 1078,
                         IDC_SLOT = 1110, IDC_LEVEL = 1102, IDC_EXP = 1103, IDC_HP = 1104,
                         IDC_SP = 1105, IDC_AP = 1106, IDC_HPS = 1107, IDC_SPS = 1108,
                         IDC_PS = 1109, IDC_GS = 1061, IDC_MONEY = 1064, IDC_FAME = 1062,
                         IDC_FLAGS = 1063, IDC_ADMIN_LEVEL = 1111, IDC_LOGIN_ZONE = 1112,
                         IDC_LOGIN_X = 1145, IDC_LOGIN_Y = 1079, IDC_LOGIN_D = 1144,
                         IDC_PRISON = 1089, IDC_PK_COUNT = 1082, IDC_PK_YELLOW = 1081,
                         IDC_STR = 1098, IDC_CON = 1093, IDC_DEX = 1094, IDC_INT = 1095,
                         IDC_MEN = 1096, IDC_POOL = 1097, IDC_PLAY_MIN = 1074,
                         IDC_LOGIN_COUNT = 1067, IDC_LAST_LOGIN = 1068, IDC_CREATED = 1065,
                         IDC_CREATE_WORLD = 1066, IDC_DELETED = 1075, IDC_DELETE_DATE = 1069,
                         IDC_RACE = 1084, IDC_CLASS = 1083, IDC_GENDER = 1085, IDC_HAIR = 1086,
                         IDC_HAIR_COLOR = 1087, IDC_FACE = 1088, IDC_GUILD_NO = 1072,
                         IDC_GRADE = 1071, IDC_GUILD_NAME = 1070, IDC_RESULT = 1073,
                         IDC_APPLY = 1091, IDC_GUILD_EDITOR = 1092, IDC_FIND_USER = 1099,
                         IDC_KICK_USER = 1100;
    static constexpr int IDC_SPIN_FIRST = 1287;
    // The class-to-race table: class 0 race 0, 1-14 race 1, 15-21 race 2, 22-28 race 3.
    static constexpr int kClasses = 29;
    static std::uint8_t RaceOfClass(int characterClass);

    CFormCharEditorBase(ConsoleContext& console, CharEditorHost& host);
    ~CFormCharEditorBase() override;

    // Shows the record and keeps it as the loaded one, with its world.
    void ShowCharacter(const kit::Loaded<CharacterBaseRecord>& character);
    // Keeps what the page shows but stands for no character any more: Apply writes nothing.
    void ForgetLoaded() { m_loaded.world = kit::World::None(); }
    // Shows no character, the present moment in the dates.
    void Clear();
    void ForgetOperatorWork() override { Clear(); }

    void OnApply();
    void OnFindUser();
    void OnKickUser();
    // The manager server's answer to a delete: 1 allowed, anything else refused.
    void OnDeleteReply(int allowed) override;
    void OnResultLine(const std::string& line) override;

    const std::string& ResultLine() const { return m_resultLine; }

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override;

private:
    // The world of the loaded character; the chosen one when none is loaded.
    kit::World SubjectWorld() const;
    CCharManagerSession::Outcome ConnectWorldManager(CCharManagerSession::Mode mode);
    // Asks the manager server whether the character may be deleted, and deletes it on its
    // answer.
    void RequestDelete(const CharacterBaseRecord& pending);
    // Asks where the account is, or kicks it, with the request of mode.
    void AskWhere(CCharManagerSession::Mode mode);
    void OnStatChanged(const ui::Notify& notify);
    void OnClassChanged();
    void OnGuildEditor();
    void FillShapeLists();
    void ShowGuild(const GuildMemberRecord& member);
    std::optional<CharacterBaseRecord> BuildPending();
    bool WriteShape(CGameDB& db, const CharacterBaseRecord& pending);
    bool Repair(CGameDB& db, CharacterBaseRecord& pending);
    bool WriteBaseData(CGameDB& db, CharacterBaseRecord& pending);
    bool DeleteFromDatabase();
    void Reload();
    void WriteAction(std::uint16_t typeCode, std::string text);
    std::uint8_t& StatOf(int id);
    CharEditorHost& m_host;
    // The character a delete waits for the manager server's answer about; none outside the
    // request.
    CharacterBaseRecord m_pending;
    std::uint32_t m_guildNo = 0;
    std::string m_guildName, m_gradeName;
    std::string m_resultLine;
    // While the page shows a record, its stat edits follow it instead of moving points.
    bool m_showing = false;
    CCharManagerSession m_manager;
};
