/*
 * Edits one tournament of one world: its bracket, stage, invitations and match times. Choosing a
 * world loads its tournament keys, newest first, and its guild names. Choosing a tournament reads
 * its pairs into m_bracket and records the list position, key, title and world in m_loaded. Every
 * handler changes m_bracket and then calls RefreshBracket, which redraws all the controls from it.
 * Apply sends the change through the session, and the bracket is written to the world it was read
 * from when the session reports it taken, or at once when the World Manager cannot be reached.
 * m_showingTimes keeps the form's own picker updates from being taken as edits.
 */
#include "items/formguildtournament.h"

#include <vector>

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "items/tournament/formguildselect.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/listboxctrl.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/localdatetime.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Form = CFormGuildTournament;
using Bracket = GuildTournamentBracket;

// No world has more guilds than this; a larger count from the database is not believed.
constexpr std::uint32_t kGuildLimit = 100000;

// Indexed by stage, in the order of kStageIds.
constexpr const char* kStageTexts[Bracket::kStages] = {
    "None", "Invitation", "Practice start", "Practice end", "16-1", "16-2", "8", "4",
    "2",    "END",        "Canceled"};
constexpr const char* kTimeTexts[Bracket::kTimes] = {
    "Invitation", "Practice start", "Practice end", "16-1", "16-2", "8", "4", "2", "End"};
constexpr const char* kPlaceTexts[Bracket::kGuilds] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};
// The captions of the cells, by heap position.
constexpr const char* kCellTexts[Bracket::kCells] = {
    "Champion",   "Final 1",    "Final 2",   "Four 1",     "Four 2",     "Four 3",     "Four 4",
    "Eight 1",    "Eight 2",    "Eight 3",   "Eight 4",    "Eight 5",    "Eight 6",    "Eight 7",
    "Eight 8",    "Sixteen 1",  "Sixteen 2", "Sixteen 3",  "Sixteen 4",  "Sixteen 5",  "Sixteen 6",
    "Sixteen 7",  "Sixteen 8",  "Sixteen 9", "Sixteen 10", "Sixteen 11", "Sixteen 12", "Sixteen 13",
    "Sixteen 14", "Sixteen 15", "Sixteen 16"};

// A cell shows a guild whole: a name of 16 characters and a number of five digits, "%s(%u)".
constexpr int kCellChars = 16 + 5 + 2;

// Each control once; the form exchanges the bracket's values itself.
std::vector<kit::Field<Bracket>> MakeFields() {
    using ui::Flag::NewRow;
    // The controls that head the form, then the sections; each Group is closed by a GroupEnd.
    std::vector<kit::Field<Bracket>> rows = {
        {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
        {Form::IDC_TOURNAMENT, ui::Kind::DropList, "Tournament List"},
        {Form::IDC_COUNT, ui::Kind::Edit, "List Count", ui::Flag::ReadOnly | ui::Flag::Right},
        // Above the bracket, which is taller than a screen leaves it.
        {Form::IDC_APPLY, ui::Kind::Button, "Apply"},
        {Form::IDC_RESTORE, ui::Kind::Button, "Restore"},
        {Form::IDC_SYNC, ui::Kind::Button, "Sync"},
        {Form::IDC_TITLE, ui::Kind::Group, ""},
        {0, ui::Kind::Group, "Stage"},
    };
    // One column, beside the bracket, which takes the rest of the row.
    for (int stage = 0; stage < Bracket::kStages; ++stage)
        rows.push_back({Form::kStageIds[stage], ui::Kind::Radio, kStageTexts[stage], NewRow});
    rows.push_back({0, ui::Kind::GroupEnd});
    rows.push_back({0, ui::Kind::Group, "Bracket"});
    // Round by round from the first, as the bracket is kept.
    for (int s = 0; s < Bracket::kCells; ++s) {
        // The controls are laid out in the bracket's stored order, but each cell keeps its heap
        // index for its caption and its id.
        const int cell = Bracket::CellAtStored(s);
        // Each round starts with its cell 2^n - 1.
        const bool roundStarts = (cell & (cell + 1)) == 0;
        // E.g. cell 7: 7 & 8 is 0, so it opens a row; cell 8: 8 & 9 is 8, so it stays on the row.
        rows.emplace_back(ui::ControlSpec{.id = Form::IDC_CELL + cell,
                                          .kind = ui::Kind::Edit,
                                          .label = kCellTexts[cell],
                                          .flags = ui::Flag::ReadOnly | (roundStarts ? NewRow : 0u),
                                          .chars = kCellChars});
    }
    rows.push_back({0, ui::Kind::GroupEnd});
    rows.push_back({0, ui::Kind::Group, "Choose the guild of a first-round place"});
    for (int place = 0; place < Bracket::kGuilds; ++place) {
        // Two rows of eight.
        if (place == Bracket::kGuilds / 2)
            rows.push_back({0, ui::Kind::Static, "", ui::Flag::Wide});
        rows.push_back({Form::IDC_PLACE_PICK + place, ui::Kind::Button, kPlaceTexts[place]});
    }
    rows.push_back({0, ui::Kind::GroupEnd});
    rows.push_back({0, ui::Kind::Group, "Invitation"});
    rows.push_back({Form::IDC_INVITATIONS, ui::Kind::ListBox, ""});
    rows.push_back({Form::IDC_INVITATION_PICK, ui::Kind::Button, "Change selected item"});
    rows.push_back({0, ui::Kind::GroupEnd});
    rows.push_back({0, ui::Kind::Group, "Match Times"});
    for (int i = 0; i < Bracket::kTimes; ++i) {
        // The invitation time is shown but cannot be changed.
        const unsigned fixed = i == Bracket::kInvitationTime ? ui::Flag::Disabled : 0u;
        rows.push_back({Form::IDC_DATE + i, ui::Kind::DatePicker, kTimeTexts[i], fixed | NewRow});
        rows.push_back({Form::IDC_TIME + i, ui::Kind::TimePicker, "", fixed});
    }
    rows.push_back({0, ui::Kind::GroupEnd});
    // Closes the group opened by IDC_TITLE, which holds every section above.
    rows.push_back({0, ui::Kind::GroupEnd});
    return rows;
}

const kit::FieldTable<Bracket>& Fields() {
    // Built once on first use; the table's span points into rows, which is constructed first and
    // so outlives the table.
    static const std::vector<kit::Field<Bracket>> rows = MakeFields();
    static const kit::FieldTable<Bracket> table{{std::span<const kit::Field<Bracket>>(rows)}};
    return table;
}

}  // namespace

// With no maker the form makes its own session.
CFormGuildTournament::CFormGuildTournament(ConsoleContext& context, const SessionMaker& makeSession)
    : CToolForm(context, ToolKey::kGuildTournament),
      m_session(makeSession
                    ? makeSession(*this, Msg(), context.messages)
                    : std::make_unique<CGuildTournamentSession>(*this, Msg(), context.messages)) {
    m_bracket.Init();
}

// The session is closed before the form's members go.
CFormGuildTournament::~CFormGuildTournament() { m_session->Close(); }

std::span<const ui::ControlSpec> CFormGuildTournament::ControlTable() const {
    return Fields().Controls();
}

void CFormGuildTournament::DoDataExchange(ui::DataExchange& dx) {
    // Only the tournament choice is exchanged; the world combo is read directly by OnWorldChange.
    dx.ComboIndex(IDC_TOURNAMENT, m_listIndex);
    // Only shown: the count is never read back.
    if (!dx.Saving()) SetItemText(IDC_COUNT, std::to_string(m_count));
}

void CFormGuildTournament::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormGuildTournament::OnWorldChange);
    On(IDC_TOURNAMENT, ui::Event::SelChange, &CFormGuildTournament::OnTournamentChange);
    On(IDC_APPLY, ui::Event::Clicked, &CFormGuildTournament::OnApply);
    On(IDC_RESTORE, ui::Event::Clicked, &CFormGuildTournament::OnRestore);
    On(IDC_SYNC, ui::Event::Clicked, &CFormGuildTournament::OnSync);
    On(IDC_INVITATION_PICK, ui::Event::Clicked, &CFormGuildTournament::OnInvitationPick);
    // Each cell's index is captured so one handler serves all the cells.
    for (int cell = 0; cell < Bracket::kCells; ++cell)
        On(IDC_CELL + cell, ui::Event::Clicked,
           [this, cell](const ui::Notify&) { OnCellClick(cell); });
    for (int place = 0; place < Bracket::kGuilds; ++place)
        On(IDC_PLACE_PICK + place, ui::Event::Clicked,
           [this, place](const ui::Notify&) { OnPlacePick(place); });
    // "END" and "Canceled" only show what the database holds.
    for (int stage = 0; stage <= Bracket::kLastSettableStage; ++stage)
        On(kStageIds[stage], ui::Event::Clicked,
           [this, stage](const ui::Notify&) { OnStage(stage); });
    // Each match time has a date picker and a time picker, with separate handlers.
    for (int i = 0; i < Bracket::kTimes; ++i) {
        On(IDC_DATE + i, ui::Event::Changed, [this, i](const ui::Notify&) { OnDateChange(i); });
        On(IDC_TIME + i, ui::Event::Changed, [this, i](const ui::Notify&) { OnTimeChange(i); });
    }
}

void CFormGuildTournament::OnToolInitialUpdate() {
    // m_cells is filled in heap order, so m_cells[cell] is the control IDC_CELL + cell.
    // ClearBracket and RefreshBracket index it, so they must not run before this loop.
    for (int cell = 0; cell < Bracket::kCells; ++cell) {
        Edit(IDC_CELL + cell).ActAsButton();
        m_cells.emplace_back(Edit(IDC_CELL + cell));
    }
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    // Nothing is read until the operator chooses a world.
    Combo(IDC_SERVER).SetCurSel(-1);
    // Apply and Sync stay off until ApplyOperatorLevel allows them.
    EnableItem(IDC_APPLY, false);
    EnableItem(IDC_SYNC, false);
    ClearBracket();
}

void CFormGuildTournament::ApplyOperatorLevel(std::uint8_t level) {
    m_mayWrite = MayWriteUngated(level);
    // Apply also needs the latest tournament to be loaded; Sync needs only the right to write.
    EnableItem(IDC_APPLY, MayApply());
    EnableItem(IDC_SYNC, m_mayWrite);
}

// The session stays, with its exchanges: a change the World Manager takes after the logoff is
// still written to its world, which would otherwise lose it when the World Manager restarts.
void CFormGuildTournament::ForgetOperatorWork() {
    // Forgets the bracket, the key list, the guild names and the loaded tournament, then empties
    // what shows them.
    m_bracket.Init();
    m_keys.clear();
    m_guilds.clear();
    m_loaded = {};
    m_listIndex = -1;
    m_count = 0;
    Combo(IDC_TOURNAMENT).ResetContent();
    UpdateData(false);
    EnableItem(IDC_APPLY, false);
    ClearBracket();
    // ClearBracket leaves the stage and the invitations, as choosing a world keeps the model
    // they show; the logoff forgets the model, and them with it.
    ListBox(IDC_INVITATIONS).ResetContent();
    Item(kStageIds[0]).UncheckGroup();
    UpdateTitle();
}

bool CFormGuildTournament::LoadTournamentList() {
    // Emptied first, so a failure leaves no keys. UpdateData reads the combo into m_listIndex.
    m_keys.clear();
    UpdateData(true);
    CGameDB* db = CharDB(m_world);
    if (!db) return false;
    m_loaded = {};
    TournamentKeyList list;
    if (!db->guild.p_GuildTournament_GetAllTournamentList(*db, list)) return false;
    // The latest tournament first.
    m_keys.assign(list.keys.rbegin(), list.keys.rend());
    return true;
}

bool CFormGuildTournament::LoadGuildMap() {
    m_guilds.clear();
    CGameDB* db = CharDB(m_world);
    std::uint32_t count = 0;
    // A count above kGuildLimit is refused before any rows are made for it.
    if (!db || !db->guild.p_Guild_GetCount(*db, count) || count > kGuildLimit) return false;
    std::vector<GuildNameRecord> rows(count);
    if (!db->guild.p_Guild_GetList(*db, rows)) return false;
    // Rows not marked valid are left out of the map.
    for (const GuildNameRecord& row : rows)
        if (row.valid) m_guilds.emplace(row.guildNo, row.name);
    return true;
}

std::string CFormGuildTournament::TournamentText(int position) const {
    // The position is zero-based, e.g. 3 gives "003. " followed by the key as a local time.
    return FormatText("%03d. %s", position,
                      LocalTwelveHourText(m_keys[static_cast<std::size_t>(position)]).c_str());
}

void CFormGuildTournament::FillTournamentCombo() {
    ui::ComboCtrl& combo = Combo(IDC_TOURNAMENT);
    combo.ResetContent();
    for (int i = 0; i < static_cast<int>(m_keys.size()); ++i) combo.AddString(TournamentText(i));
    // Shown in the read-only count box by DoDataExchange.
    m_count = static_cast<int>(m_keys.size());
    // No tournament is chosen after the list is refilled.
    m_listIndex = -1;
    UpdateData(false);
}

// The operator's choice in the combo: the form keeps it, the combo only shows it.
void CFormGuildTournament::OnWorldChange() { ChooseWorld({Combo(IDC_SERVER).GetCurSel()}); }

// The tournament combo is emptied even when loading fails, and it is filled only when both the key
// list and the guild names load. The stage and invitations still show the model.
void CFormGuildTournament::ChooseWorld(kit::World world) {
    m_world = world;
    const bool listed = LoadTournamentList();
    Combo(IDC_TOURNAMENT).ResetContent();
    m_count = 0;
    EnableItem(IDC_APPLY, false);
    ClearBracket();
    if (listed) {
        ShowLine("Success - Get Guild Tournament List");
        if (LoadGuildMap()) {
            ShowLine("Success - Get Guild List");
            FillTournamentCombo();
        } else {
            ShowLine("Error - Get Guild List", 1);
        }
    } else {
        ShowLine("Error - Get Guild Tournament List", 1);
    }
    UpdateTitle();
}

bool CFormGuildTournament::LoadTournament() {
    // Emptied first, so a failed load leaves a blank bracket.
    m_bracket.Init();
    CGameDB* db = CharDB(m_world);
    if (!db) return false;
    if (m_listIndex < 0 || m_listIndex >= static_cast<int>(m_keys.size())) return false;
    TournamentPairList list;
    list.tournamentKey = static_cast<std::uint32_t>(m_keys[static_cast<std::size_t>(m_listIndex)]);
    m_loaded = {};
    if (!db->guild.p_GuildTournament_Get(*db, list)) return false;
    // Any lines ParsePairList returns are shown as errors, but the load still counts as done.
    for (const std::string& line : m_bracket.ParsePairList(list)) ShowLine(line, 1);
    // The world is recorded now, so a later save goes here even after the operator picks another
    // world.
    m_loaded = {{m_listIndex, list.tournamentKey, TournamentText(m_listIndex)}, m_world};
    return true;
}

void CFormGuildTournament::ShowLoadOutcome(bool loaded) {
    // Cleared first, so cells the bracket leaves unmarked show no old text or colour.
    ClearBracket();
    if (loaded) {
        ShowLine("Success - Get Guild Tournament Info");
        RefreshBracket();
    } else {
        ShowLine("Error - Get Guild Tournament Info", 1);
    }
}

void CFormGuildTournament::OnTournamentChange() {
    UpdateData(true);
    const bool loaded = LoadTournament();
    // MayApply holds only when the loaded tournament is at position 0, the latest.
    EnableItem(IDC_APPLY, MayApply());
    ShowLoadOutcome(loaded);
    UpdateTitle();
}

void CFormGuildTournament::OnRestore() {
    // Reads the same list entry again and drops any unsent edits.
    ShowLoadOutcome(LoadTournament());
    UpdateTitle();
}

// The bracket goes to the world it was read from, whatever the operator chose since.
void CFormGuildTournament::OnApply() {
    // The database takes what the World Manager took: its link must be alive when it does.
    if (!IsLoaded() || !m_charDB.Live(m_loaded.world)) return;
    const GuildTournamentChange sent{m_loaded, m_bracket};
    std::vector<std::uint8_t> body;
    // When a match time does not fit, the line names the first one that fails and nothing is sent.
    if (!sent.bracket.BuildChangeBody(body, m_guilds)) {
        const int index = sent.bracket.FirstUnfitTime();
        ShowLine(FormatText("FAIL - Match time %d (%lld) does not fit 32 bits: nothing sent", index,
                            static_cast<long long>(sent.bracket.m_MatchTime[index])),
                 1);
        return;
    }
    // Once sent, the database is written only when the session reports it taken, through
    // OnChangeAccepted.
    if (m_session->SendChange(Context().serverInfo, sent, std::move(body))) return;
    // A World Manager that is down reads the tournament from the database when it starts.
    if (m_session->Unreachable()) SaveTournament(sent);
}

void CFormGuildTournament::OnSync() {
    // The reset is asked for the chosen world, but a saved bracket still goes to the world it was
    // read from.
    if (m_session->SendScheduleReset(Context().serverInfo, m_world) || !m_session->Unreachable())
        return;
    // As after Apply: a World Manager that is down reads the tournament from the database.
    if (IsLoaded()) SaveTournament({m_loaded, m_bracket});
}

// The change the World Manager took, in the world of its tournament, whatever the form shows now.
void CFormGuildTournament::OnChangeAccepted(const GuildTournamentChange& change) {
    SaveTournament(change);
}

// Writes to the world in the change, not the chosen one; a missing database, a failed build or a
// failed write gives the same single line.
bool CFormGuildTournament::SaveTournament(const GuildTournamentChange& sent) {
    const kit::Loaded<GuildTournamentEntry>& tournament = sent.tournament;
    TournamentPairList list;
    list.tournamentKey = tournament.record.key;
    CGameDB* db = CharDB(tournament.world);
    if (!db || !sent.bracket.BuildPairList(list) || !db->guild.p_GuildTournament_Set(*db, list)) {
        ShowLine(FormatText("FAIL - Write Guild Tournament %s: nothing written",
                            tournament.record.title.c_str()),
                 1);
        return false;
    }
    // The form shows what the database now holds when it still shows that tournament.
    if (tournament.world == m_world && m_loaded.world == m_world &&
        m_loaded.record.key == tournament.record.key) {
        // The recorded position is put back, so LoadTournament reads this same tournament again.
        m_listIndex = m_loaded.record.position;
        ShowLoadOutcome(LoadTournament());
        UpdateTitle();
    }
    return true;
}

// The answer goes to the world the reset was asked for, whatever the form shows now.
void CFormGuildTournament::OnScheduleReset(kit::World world, std::int32_t value) {
    std::uint32_t last = 0;
    CGameDB* db = CharDB(world);
    if (!db) return;
    // Sends the World Manager's value to the database and gets back the last match number it
    // holds.
    if (!db->guild.p_GuildTournament_Sync_with_world(*db, static_cast<std::uint32_t>(value),
                                                     last)) {
        ShowLine("Error - Sync DB", 1);
        return;
    }
    ShowLine(FormatText("Success - Last match number in DB is %d", static_cast<int>(last)));
}

void CFormGuildTournament::OnCellClick(int cell) {
    // Each click moves the cell to its next mark, and the whole bracket is redrawn.
    m_bracket.CycleMark(cell);
    RefreshBracket();
}

std::optional<std::uint32_t> CFormGuildTournament::PickGuild() {
    CFormGuildSelect picker;
    picker.SetGuildMap(m_guilds);
    // Any result of the picker other than 1, or no guild chosen, picks nothing.
    if (picker.DoModal() != 1 || picker.GetSelectedGuild() == CFormGuildSelect::kNothingChosen)
        return std::nullopt;
    return static_cast<std::uint32_t>(picker.GetSelectedGuild());
}

void CFormGuildTournament::OnPlacePick(int place) {
    if (const auto guild = PickGuild()) {
        // Place 0 to 15 is shown in the first-round cell kFirstRoundCell + place.
        m_bracket.m_SlotGuild[static_cast<std::size_t>(place)] = *guild;
        RefreshBracket();
    }
}

void CFormGuildTournament::OnInvitationPick() {
    const int row = ListBox(IDC_INVITATIONS).GetCurSel();
    // -1 means no row is selected; rows past the last invitation are ignored as well.
    if (row < 0 || row >= Bracket::kGuilds) return;
    if (const auto guild = PickGuild()) {
        m_bracket.m_InviteGuild[static_cast<std::size_t>(row)] = *guild;
        RefreshBracket();
    }
}

void CFormGuildTournament::OnStage(int stage) {
    m_bracket.SetStage(stage);
    RefreshBracket();
}

void CFormGuildTournament::TakeTime(int index, std::int64_t time) {
    // A fitting time is stored without a redraw, since the pickers already show it; a refused one
    // is followed by a redraw that puts the stored time back in the pickers.
    if (Bracket::FitsStoredTime(time)) {
        m_bracket.m_MatchTime[static_cast<std::size_t>(index)] = time;
        return;
    }
    ShowLine(FormatText("FAIL - Match time %d (%lld) does not fit 32 bits: kept as it was", index,
                        static_cast<long long>(time)),
             1);
    RefreshBracket();
}

void CFormGuildTournament::OnDateChange(int index) {
    // Changes made by ClearBracket or RefreshBracket setting the pickers are ignored.
    if (m_showingTimes) return;
    const ui::DateTime old = LocalDateTime(m_bracket.m_MatchTime[static_cast<std::size_t>(index)]);
    // The date comes from the date picker and the time of day from the stored time. A date that
    // cannot be converted gives -1, which TakeTime judges like any other value.
    ui::DateTime picked = DateTime(IDC_DATE + index).GetTime();
    picked.hour = old.hour;
    picked.minute = old.minute;
    picked.second = old.second;
    TakeTime(index, LocalSeconds(picked).value_or(-1));
}

void CFormGuildTournament::OnTimeChange(int index) {
    if (m_showingTimes) return;
    // The stored date is kept and only the hour, minute and second come from the time picker.
    ui::DateTime changed = LocalDateTime(m_bracket.m_MatchTime[static_cast<std::size_t>(index)]);
    const ui::DateTime picked = DateTime(IDC_TIME + index).GetTime();
    changed.hour = picked.hour;
    changed.minute = picked.minute;
    changed.second = picked.second;
    TakeTime(index, LocalSeconds(changed).value_or(-1));
}

std::string CFormGuildTournament::GuildText(std::uint32_t guildNo, const char* invalid) const {
    // A guild missing from the map shows the invalid text; a known one shows "name(number)".
    const auto guild = m_guilds.find(guildNo);
    if (guild == m_guilds.end()) return invalid;
    return FormatText("%s(%u)", guild->second.c_str(), guildNo);
}

void CFormGuildTournament::ClearBracket() {
    // Raised while the pickers are set, so their change handlers ignore the values.
    m_showingTimes = true;
    for (int i = 0; i < Bracket::kTimes; ++i) {
        // Time 0 is shown as a local time in both pickers.
        DateTime(IDC_DATE + i).SetTime(LocalDateTime(0));
        DateTime(IDC_TIME + i).SetTime(LocalDateTime(0));
    }
    m_showingTimes = false;
    // Only the cells' text and colours are cleared; the stage buttons and the invitation list keep
    // what they showed.
    for (int cell = 0; cell < Bracket::kCells; ++cell) {
        m_cells[static_cast<std::size_t>(cell)].ResetColors();
        SetItemText(IDC_CELL + cell, "");
    }
}

void CFormGuildTournament::RefreshBracket() {
    // Only the button of the bracket's stage stays checked.
    for (int stage = 0; stage < Bracket::kStages; ++stage)
        Item(kStageIds[stage]).SetCheck(stage == m_bracket.m_nState);
    m_showingTimes = true;
    for (int i = 0; i < Bracket::kTimes; ++i) {
        const ui::DateTime parts =
            LocalDateTime(m_bracket.m_MatchTime[static_cast<std::size_t>(i)]);
        DateTime(IDC_DATE + i).SetTime(parts);
        DateTime(IDC_TIME + i).SetTime(parts);
    }
    m_showingTimes = false;
    ui::ListBoxCtrl& invitations = ListBox(IDC_INVITATIONS);
    // The selection is kept across the refill, so the operator's row stays selected after a pick.
    const int selected = invitations.GetCurSel();
    invitations.ResetContent();
    for (int i = 0; i < Bracket::kGuilds; ++i) {
        // Rows are numbered from 00; guild 0 marks an empty invitation.
        const std::uint32_t guild = m_bracket.m_InviteGuild[static_cast<std::size_t>(i)];
        invitations.AddString(
            guild == 0 ? FormatText("%02d. Empty", i)
                       : FormatText("%02d. %s", i, GuildText(guild, "Invalid Guild ID").c_str()));
    }
    invitations.SetCurSel(selected);
    for (int place = 0; place < Bracket::kGuilds; ++place) {
        const std::uint32_t guild = m_bracket.m_SlotGuild[static_cast<std::size_t>(place)];
        // Only first-round cells take guilds directly; later cells take text from the loop below.
        SetItemText(IDC_CELL + Bracket::kFirstRoundCell + place,
                    guild == 0 ? "" : GuildText(guild, "Invalid ID"));
    }
    // From the last round upwards: a winner's text climbs into its parent, and a later cell
    // without a mark of its own is blanked when its turn comes. The champion has no colour.
    m_cells[0].ResetColors();
    // The loop runs down the indices, so the cells of later rounds take their turns after the
    // cells they receive text from. A winner's text that reaches a parent also marked won can
    // climb again in the same pass.
    for (int cell = Bracket::kCells - 1; cell >= 1; --cell) {
        CCustomEdit& edit = m_cells[static_cast<std::size_t>(cell)];
        switch (m_bracket.m_Mark[static_cast<std::size_t>(cell)]) {
            case Bracket::kWon:
                edit.SetBkColor(kWonColour);
                SetItemText(IDC_CELL + Bracket::ParentOf(cell), GetItemText(IDC_CELL + cell));
                break;
            case Bracket::kLost:
                edit.SetBkColor(kLostColour);
                break;
            case Bracket::kOther:
                edit.SetBkColor(kOtherColour);
                break;
            default:
                edit.ResetColors();
                // First-round cells keep their guild text even without a mark.
                if (cell < Bracket::kFirstRoundCell) SetItemText(IDC_CELL + cell, "");
        }
    }
    // The champion keeps the text it received only when it has a mark of its own.
    if (m_bracket.m_Mark[0] == Bracket::kNoMark) {
        m_cells[0].ResetColors();
        SetItemText(IDC_CELL, "");
    }
}

// The world name comes from the world the character database link is connected to, followed by the
// tournament's title once one is loaded.
void CFormGuildTournament::UpdateTitle() {
    std::string title =
        ServerInfoList::WorldName(Context().serverInfo, m_charDB.Connected().position);
    if (IsLoaded()) title += " - " + m_loaded.record.title;
    SetItemText(IDC_TITLE, title);
}
