// The guild tournament tool form: one tournament of one world, its bracket, stage and match
// times; the bracket goes to the World Manager and, once taken or when the World Manager cannot
// be reached, to the database of the world it was read from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "items/tournament/guildtournamentbracket.h"
#include "items/tournament/guildtournamentsession.h"
#include "shell/kit/customedit.h"
#include "shell/kit/loaded.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/world.h"
#include "shell/kit/worldlink.h"

class CFormGuildTournament : public CToolForm, public CGuildTournamentSession::Listener {
public:
    static constexpr int IDC_SERVER = 1379, IDC_TOURNAMENT = 1380, IDC_COUNT = 1381,
                         IDC_TITLE = 1532, IDC_CELL = 2200, IDC_PLACE_PICK = 1549,
                         IDC_INVITATIONS = 1575, IDC_INVITATION_PICK = 1459, IDC_DATE = 2000,
                         IDC_TIME = 2100, IDC_APPLY = 1293, IDC_RESTORE = 1531, IDC_SYNC = 1584;
    // The stage buttons, by stage.
    static constexpr std::array<int, GuildTournamentBracket::kStages> kStageIds = {
        1547, 1535, 1538, 1545, 1540, 1546, 1541, 1542, 1543, 1544, 1548};
    // Colours of the marks won, lost and the third one (0x00BBGGRR).
    static constexpr std::uint32_t kWonColour = 0x00FF0000, kLostColour = 0x000000FF,
                                   kOtherColour = 0x00800080;

    // What makes the session that carries the form's exchanges: the session itself, unless a
    // test hands the form one of its own.
    using SessionMaker = std::function<std::unique_ptr<CGuildTournamentSession>(
        CGuildTournamentSession::Listener& listener, const CTextTable& msg, MsgList& msgs)>;

    explicit CFormGuildTournament(ConsoleContext& context, const SessionMaker& makeSession = {});
    ~CFormGuildTournament() override;

    // The form has no row of the menu-authority table: every level but the Observer applies and
    // syncs.
    void ApplyOperatorLevel(std::uint8_t level) override;
    void ForgetOperatorWork() override;

    const GuildTournamentBracket& Bracket() const { return m_bracket; }
    const CCustomEdit& Cell(int cell) const { return m_cells[static_cast<std::size_t>(cell)]; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void OnWorldChange();
    // Makes the world the chosen one and lists its tournaments.
    void ChooseWorld(kit::World world);
    void OnTournamentChange();
    void OnApply();
    void OnRestore();
    void OnSync();
    void OnCellClick(int cell);
    void OnPlacePick(int place);
    void OnInvitationPick();
    void OnStage(int stage);
    void OnDateChange(int index);
    void OnTimeChange(int index);

    void OnChangeAccepted(const GuildTournamentChange& change) override;
    void OnScheduleReset(kit::World world, std::int32_t value) override;

    CGameDB* CharDB(kit::World world) { return m_charDB.For(world); }
    bool LoadTournamentList();
    bool LoadGuildMap();
    void FillTournamentCombo();
    // "%03d. %s": the tournament's place in the list and its key as a local time.
    std::string TournamentText(int position) const;
    bool LoadTournament();
    void ShowLoadOutcome(bool loaded);
    void ClearBracket();
    void RefreshBracket();
    void UpdateTitle();
    std::string GuildText(std::uint32_t guildNo, const char* invalid) const;
    // Asks for a guild of the world; nothing when the operator chose none.
    std::optional<std::uint32_t> PickGuild();
    // Takes the picked time for match time index, or refuses it with a line.
    void TakeTime(int index, std::int64_t time);
    // Writes the sent bracket; false after a line, with nothing written.
    bool SaveTournament(const GuildTournamentChange& sent);
    bool IsLoaded() const { return m_loaded.IsLoaded(); }
    // Only the latest tournament can still change, and only for an operator who may write.
    bool MayApply() const { return m_mayWrite && IsLoaded() && m_loaded.record.position == 0; }

    GuildTournamentBracket m_bracket;
    std::vector<std::int32_t> m_keys;
    GuildNameMap m_guilds;
    kit::WorldLink<CGameDB> m_charDB{Context(), &WorldConnector::ConnectCharDB};
    kit::World m_world;
    int m_listIndex = -1;
    // The bracket's tournament, with the world it was read from.
    kit::Loaded<GuildTournamentEntry> m_loaded;
    int m_count = 0;
    // True while the form puts times into the pickers, whose changes are then not the operator's.
    bool m_showingTimes = false;
    bool m_mayWrite = false;
    std::vector<CCustomEdit> m_cells;
    std::unique_ptr<CGuildTournamentSession> m_session;
};
