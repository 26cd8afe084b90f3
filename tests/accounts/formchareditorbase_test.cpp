// The character base page on characters of the test's own: Apply and its action records, the
// shape, stat points, deleting through the stand-in World Manager, repairing, finding and
// kicking, and the operator's rights.
#include <QPalette>
#include <QWidget>
#include <functional>

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "platform/ui/comboctrl.h"
#include "tests/accounts/chareditorfixture.h"
#include "tests/support/gameinstallation.h"

namespace {

using Base = CFormCharEditorBase;
// These are the action types the records are compared with. kChange marks field changes, and
// kDelete and kRepair mark the delete and repair records, as the tests below pair them.
constexpr int kChange = 30730, kDelete = 30732, kRepair = 30733;

// The second constructor passes installation arguments through, so a derived fixture can start the
// installation differently, as the long-named world one below does.
class CharEditorBase : public CharEditorFixture {
protected:
    CharEditorBase() = default;
    explicit CharEditorBase(const std::string& installationArguments)
        : CharEditorFixture(installationArguments) {}

    // A character of the account in the slot; deleted ones are deleted at once.
    std::uint32_t Make(std::uint32_t userNo, std::uint8_t slot, const std::string& name,
                       bool deleted = false) {
        CharacterCreateRecord record;
        record.userNo = userNo;
        record.world = 1;
        record.slot = slot;
        record.name = name;
        // Every made character gets this same shape. The shape test below expects class 2 and face
        // 5 as the Before values of a freshly made character.
        record.shape = {1, 2, 1, 3, 4, 5};
        // Any result not above 0 means the create failed, and the failure message carries the
        // name. The number is cast to unsigned only after that check.
        std::int32_t charNo = world.character.p_Char_Create(world, record);
        EXPECT_GT(charNo, 0) << name;
        if (deleted) {
            // A delete that succeeds returns 0.
            EXPECT_EQ(world.character.p_Char_Delete(world, static_cast<std::uint32_t>(charNo)), 0u);
        }
        return static_cast<std::uint32_t>(charNo);
    }
    std::int64_t Column(const char* column, std::uint32_t charNo) {
        // The column name is pasted into the SQL text. The result is the first value of the query,
        // read as a 64-bit integer.
        return Query(FormatText("SELECT %s FROM tCharacter WHERE nCharNo = %u", column, charNo));
    }
    // Returns an empty string when no row matches. CloseCursor runs in every case, so the next
    // query on world can start.
    std::string Name(std::uint32_t charNo) {
        std::string name;
        if (world.Execute("SELECT sID FROM tCharacter WHERE nCharNo = %u", charNo) && world.Fetch())
            world.GetString(name);
        world.CloseCursor();
        return name;
    }
    // The entry is chosen by its item data, not by its index. If nothing matches nothing changes,
    // and if several match the last one wins.
    void ChooseShape(int id, int value) {
        ui::ComboCtrl& list = page->Combo(id);
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemData(i) == static_cast<std::uintptr_t>(value)) list.Choose(i);
    }
    bool Red(int id) const {
        // The page marks a changed field by giving its text exactly the colour (240, 0, 0).
        return page->Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }
    void ApplyDelete() {
        // The page deletes a character when Apply is pressed with the deleted box checked.
        page->Item(Base::IDC_DELETED).SetCheck(1);
        Click(Base::IDC_APPLY);
    }
    // Makes the next request's send fail: once the manager server has the connection request,
    // it acknowledges it and ends the connection, and the window, held meanwhile, handles the
    // acknowledgement only after the console has closed its end.
    void EndTheConnectionOnItsAcknowledgement() {
        ASSERT_EQ(server.Control("mode 2 2 drop"), "ok");
        // The count of connection requests received so far is passed on, so the hold can tell the
        // new request by that count growing.
        HoldTheAcknowledgement(server.Received("2,2,"));
    }
    void HoldTheAcknowledgement(std::size_t introductionsBefore) {
        // The task re-posts itself to the UI queue until a new request has arrived. Only then does
        // it answer, send the packet and finish, and it waits inside the same task until no
        // connection is open, so the window handles the acknowledgement after the close.
        ui::PostToUi([this, introductionsBefore] {
            if (server.Received("2,2,") == introductionsBefore)
                return HoldTheAcknowledgement(introductionsBefore);
            server.Control("mode 2 2 answer");
            server.Control("packet 2 3 000000");
            server.Control("finish");
            EXPECT_TRUE(WaitUntil([&] { return server.Stat("open") == 0; }));
        });
    }
    // The target texts of a character's action records, oldest first.
    std::vector<std::string> Targets(std::uint32_t charNo) {
        // A separate connection to the operator database reads the records, independent of the
        // form's own connection.
        COPDB db;
        EXPECT_EQ(db.Connect(operatorDb.c_str(), ""), CDBObject::kConnected);
        std::vector<std::string> targets;
        if (db.Execute("SELECT sTarget FROM tOPLog WHERE nValue = %u ORDER BY nLogNo", charNo))
            while (db.Fetch()) db.GetString(targets.emplace_back());
        db.CloseCursor();
        return targets;
    }
};

TEST_F(CharEditorBase, ApplyWritesTheChangedLevelWithOneRecord) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("lv"));
    LoadCharNo(no);
    // Typing a new level marks that field red and leaves the others alone.
    page->SetItemText(Base::IDC_LEVEL, "70");
    EXPECT_TRUE(Red(Base::IDC_LEVEL));
    EXPECT_FALSE(Red(Base::IDC_EXP));
    Click(Base::IDC_APPLY);
    EXPECT_EQ(Column("nLevel", no), 70);
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {kChange, "Character Level, Before 1, After 70"}}));
    EXPECT_EQ(Lines().back(), Msg(122));
    // After Apply the character is loaded again. The level now matches the loaded value, so it is
    // no longer marked.
    EXPECT_FALSE(Red(Base::IDC_LEVEL)) << "the reloaded character is the new loaded one";
}

TEST_F(CharEditorBase, MoneyIsWrittenOnlyByDevelopersAndMasters) {
    for (auto [level, written] :
         {std::pair{OperatorLevel::kOperator, false}, {OperatorLevel::kMaster, true}}) {
        SCOPED_TRACE(level);
        // The operator level is global application state. Each case sets it and makes a fresh
        // character, so the two cases share no data.
        theApp.m_Operator.level = level;
        const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("mo"));
        LoadCharNo(no);
        page->SetItemText(Base::IDC_MONEY, "2345678");
        Click(Base::IDC_APPLY);
        // At operator level neither the money column nor a record is written; at master level both
        // are.
        EXPECT_EQ(Column("nMoney", no) == 2345678, written);
        EXPECT_EQ(Records(no).size(), written ? 1u : 0u);
    }
}

TEST_F(CharEditorBase, AClassChangeWritesTheShapeWithTheRaceThatFollows) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("sh"));
    LoadCharNo(no);
    // At least four classes must be listed. If not, the message prints how many records the class
    // table holds.
    ASSERT_GT(page->Combo(Base::IDC_CLASS).GetCount(), 3) << g_ClassNameTable.RecordCount();
    ChooseShape(Base::IDC_CLASS, 0);
    // Choosing class 0 moves the race combo to 0 without a race choice of its own.
    EXPECT_EQ(page->Combo(Base::IDC_RACE).GetItemData(page->Combo(Base::IDC_RACE).GetCurSel()), 0u);
    ChooseShape(Base::IDC_FACE, 9);
    Click(Base::IDC_APPLY);
    EXPECT_EQ(Column("nRace", no), 0);
    EXPECT_EQ(Column("nClass", no), 0);
    EXPECT_EQ(Column("nFace", no), 9);
    // The records hold exactly two changes, class and then face, even though the race column is
    // written too.
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {kChange, "Character Class, Before 2, After 0"},
                               {kChange, "Character Face Type, Before 5, After 9"}}));
}

TEST_F(CharEditorBase, StatPointsMoveBetweenTheStatsAndThePool) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("st"));
    LoadCharNo(no);
    const int strength = std::stoi(page->GetItemText(Base::IDC_STR));
    const int pool = std::stoi(page->GetItemText(Base::IDC_POOL));
    // Cleared to type a new value: no complaint, nothing moves.
    page->SetItemText(Base::IDC_STR, "");
    EXPECT_EQ(page->GetItemText(Base::IDC_POOL), std::to_string(pool));
    EXPECT_TRUE(driver.MessageBoxes().empty());
    struct Case {
        const char* name;
        int strength;
        int expectedStrength, expectedPool;
    };
    // The cases run in order on the same page, each starting from where the previous one left off.
    // Lowering strength by 2 adds 2 to the pool, raising it by 1 takes 1 back, and a raise the
    // pool cannot cover is undone, leaving both values as they were.
    const Case cases[] = {
        {"lowered by 2", strength - 2, strength - 2, pool + 2},
        {"raised by 1", strength - 1, strength - 1, pool + 1},
        {"raised beyond the pool", strength + 5, strength - 1, pool + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->SetItemText(Base::IDC_STR, std::to_string(c.strength));
        EXPECT_EQ(page->GetItemText(Base::IDC_STR), std::to_string(c.expectedStrength));
        EXPECT_EQ(page->GetItemText(Base::IDC_POOL), std::to_string(c.expectedPool));
    }
}

TEST_F(CharEditorBase, ApplyRecordsTheChangedFieldsInTheBaseDataOrder) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("or"));
    LoadCharNo(no);
    struct Change {
        int id;
        const char* subject;
        const char* value;
    };
    // In the order of the records, which is not the order of the controls.
    const Change changes[] = {
        {Base::IDC_LEVEL, "Character Level", "70"},
        {Base::IDC_MONEY, "Character Money", "4500"},
        {Base::IDC_FLAGS, "Character Flags", "3"},
        {Base::IDC_HP, "Character HP", "900"},
        {Base::IDC_GS, "Character GS", "12"},
        {Base::IDC_LOGIN_Y, "Character Y Position", "77"},
        {Base::IDC_POOL, "Character RedistributePoint", "9"},
        {Base::IDC_ADMIN_LEVEL, "Character AdminLevel", "2"},
    };
    std::vector<std::pair<int, std::string>> expected;
    for (const Change& c : changes) {
        // Before is read from the page just before each field is changed, so it is the loaded
        // value. The records follow the order of this array.
        expected.push_back({kChange, std::string(c.subject) + ", Before " +
                                         page->GetItemText(c.id) + ", After " + c.value});
        page->SetItemText(c.id, c.value);
    }
    Click(Base::IDC_APPLY);
    EXPECT_EQ(Records(no), expected);
}

TEST_F(CharEditorBase, DeletesWhenTheManagerServerAllowsOrWasNeverAskedAndNotWhenThePlayerIsOn) {
    struct Case {
        const char* name;
        bool playing;
        const char* mode;  // and the mode that undoes it
        const char* undo;
        bool deleted;
        std::string line;
    };
    // A server that never greets is never asked: it cannot object, and the delete goes on.
    const Case cases[] = {
        {"allowed", false, nullptr, nullptr, true, "Send - "},
        {"refused, the account is playing", true, nullptr, nullptr, false,
         "FAIL - Can't delete character - now playing the game."},
        {"server never greets", false, "mode 2 1 drop", "mode 2 1 answer", true,
         "Send - _DeleteCharacterFromDB - ERROR = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t user = GameDbTest::UniqueNumber32();
        // Each case uses its own account and character, so neither the player entry nor the
        // deleted flag carries over into the next case.
        const std::uint32_t no = Make(user, 0, DbTest::UniqueName("de"));
        if (c.playing) {
            // This registers the account as playing with this character, which makes the delete be
            // refused.
            ASSERT_EQ(server.Control(FormatText("player %u %u acc ch Rou", user, no)), "ok");
        }
        if (c.mode) {
            ASSERT_EQ(server.Control(c.mode), "ok");
        }
        LoadCharNo(no);
        ApplyDelete();
        // The delete can finish only after the manager server answers. The wait keeps the UI
        // pumping for up to 8000 ms until the flag has its expected value and the reload message
        // is the last line.
        const bool reloaded = ui::PumpingWait(
            [&] {
                return Column("bDeleted", no) == (c.deleted ? 1 : 0) && Lines().back() == Msg(122);
            },
            8000);
        EXPECT_TRUE(reloaded) << ::testing::PrintToString(Lines());
        const auto records = Records(no);
        const bool recorded =
            std::find(records.begin(), records.end(),
                      std::pair<int, std::string>{kDelete, "Delete Character"}) != records.end();
        EXPECT_EQ(recorded, c.deleted);
        bool lineShown = false;
        for (const std::string& line : Lines()) lineShown = lineShown || line.starts_with(c.line);
        // An allowed delete leaves no line starting with "Send - ". The refused case shows its
        // FAIL line, and the never-greeting case shows its send error even though the delete went
        // on.
        EXPECT_EQ(lineShown, !c.deleted || c.mode != nullptr) << c.line;
        if (c.deleted && !c.mode) {
            EXPECT_TRUE(WaitUntil([&] {
                // The server must receive the message starting 10,31 followed by the character
                // number as four hex bytes, low byte first; number 0x0102A0B0 gives "b0a00201".
                return server.Control("received")
                           .find(FormatText("10,31,%02x%02x%02x%02x", no & 0xFF, no >> 8 & 0xFF,
                                            no >> 16 & 0xFF, no >> 24)) != std::string::npos;
            }));
        }
        // The undo puts the mode back, so the next case talks to a server that answers.
        if (c.undo) server.Control(c.undo);
    }
}

// Once the manager server has been asked, only its answer deletes: a request it never answers,
// one that could not be sent and an answer that cannot be read leave the character as it was,
// with the one line that says what happened.
TEST_F(CharEditorBase, ADeleteTheManagerServerWasAskedAboutWaitsForItsAnswer) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        std::string line;
    };
    // The unreadable-answer line names the server by address and port, so the expected text is
    // built from the port the test server actually uses.
    const std::string peer = "127.0.0.1:" + std::to_string(server.Port());
    const Case cases[] = {
        {"no answer", [&] { ASSERT_EQ(server.Control("mode 10 29 drop"), "ok"); },
         [&] { server.Control("mode 10 29 answer"); },
         "FAIL - No answer from Target World Manager within 5 s, WorldManager1, WorldNo=1, "
         "IP=127.0.0.1, Port=" +
             std::to_string(server.Port())},
        {"the request cannot be sent", [&] { EndTheConnectionOnItsAcknowledgement(); }, [] {},
         "Send - NC_KORVIX_CHARACTER_DELETE_REQ - ERROR = "},
        // (10, 30) without its result byte.
        {"an answer that cannot be read",
         [&] { ASSERT_EQ(server.Control("mode 10 29 raw 021e28"), "ok"); },
         [&] { server.Control("mode 10 29 answer"); },
         "ERROR - NC_KORVIX_CHARACTER_DELETE_ACK from " + peer +
             " cannot be read: 0 bytes, 1 expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("na"));
        LoadCharNo(no);
        c.arrange();
        ApplyDelete();
        // The case's own line must be the last one shown. The character stays undeleted and gains
        // no record.
        EXPECT_TRUE(Lines().back().starts_with(c.line)) << ::testing::PrintToString(Lines());
        EXPECT_EQ(Column("bDeleted", no), 0);
        EXPECT_TRUE(Records(no).empty());
        c.undo();
    }
}

TEST_F(CharEditorBase, AGuildMasterIsNotDeleted) {
    LoadCharNo(1001);
    ApplyDelete();
    // The refusal line can appear after a delay, so the test waits for it and then for the reload
    // message.
    EXPECT_TRUE(ShowsSoon("FAILED - Guild master cannot be deleted."));
    EXPECT_TRUE(ui::PumpingWait([&] { return Lines().back() == Msg(122); }, 5000));
    EXPECT_EQ(Column("bDeleted", 1001), 0);
    // The guild membership row of character 1001 is still in place.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tGuildMember WHERE nCharNo = 1001"), 1);
}

TEST_F(CharEditorBase, ADeleteThatFailsAfterTheGuildLeaveLeavesGuildAndFriendsAsTheyWere) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("tx"));
    const std::uint32_t mate = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("fr"));
    const std::string guild = DbTest::UniqueName("g");
    // The character joins a new guild, and the two friend rows link it with mate in both
    // directions.
    ASSERT_TRUE(world.Execute("INSERT INTO tGuild (sName) VALUES ('%s')", guild.c_str()));
    const auto guildNo = Query("SELECT nGuildNo FROM tGuild WHERE sName = '" + guild + "'");
    ASSERT_TRUE(world.Execute("INSERT INTO tGuildMember (nCharNo, nGuildNo) VALUES (%u, %lld)", no,
                              static_cast<long long>(guildNo)));
    ASSERT_TRUE(world.Execute("INSERT INTO tFriend (nCharNo, nFriendNo) VALUES (%u, %u), (%u, %u)",
                              no, mate, mate, no));
    const std::string name = Name(no);
    // The character's own delete fails; the guild leave and the friendships' end come first.
    const std::string trigger = FormatText("kvx_refuse_delete_%u", no);
    // The trigger fires only when this character's bDeleted becomes 1, so other updates and other
    // characters pass through.
    ASSERT_TRUE(world.Execute(
        "CREATE TRIGGER %s BEFORE UPDATE ON tCharacter FOR EACH ROW BEGIN IF NEW.nCharNo = %u "
        "AND NEW.bDeleted = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; "
        "END",
        trigger.c_str(), no));
    LoadCharNo(no);
    ApplyDelete();
    const bool reloaded = ui::PumpingWait([&] { return Lines().back() == Msg(122); }, 8000);
    // The trigger is dropped before the ASSERT below, which would otherwise leave the test with
    // the trigger still in place.
    world.Execute("DROP TRIGGER %s", trigger.c_str());
    ASSERT_TRUE(reloaded) << ::testing::PrintToString(Lines());
    // Message 218 is shown, while the flag, the name, the guild row and both friend rows are as
    // before. This shows that the guild leave and the friendship ends were undone together with
    // the failed delete.
    EXPECT_TRUE(Shows(Msg(218)));
    EXPECT_EQ(Column("bDeleted", no), 0);
    EXPECT_EQ(Name(no), name);
    EXPECT_EQ(Query(FormatText("SELECT nGuildNo FROM tGuildMember WHERE nCharNo = %u", no)),
              guildNo);
    EXPECT_EQ(Query(FormatText("SELECT COUNT(*) FROM tFriend WHERE nCharNo = %u OR nFriendNo = %u",
                               no, no)),
              2);
    EXPECT_TRUE(Records(no).empty());
    EXPECT_EQ(page->GetItemText(Base::IDC_GUILD_NAME), guild) << "the reload shows the guild";
}

TEST_F(CharEditorBase, RepairsIntoTheLowestFreeSlotOrRefuses) {
    const std::uint32_t user = GameDbTest::UniqueNumber32();
    const std::string name = DbTest::UniqueName("re");
    // The deleted character was in slot 1, and live characters then take slots 0 and 1. The repair
    // therefore has to use the lowest free slot, 2.
    const std::uint32_t deleted = Make(user, 1, name, true);
    Make(user, 0, DbTest::UniqueName("a"));
    Make(user, 1, DbTest::UniqueName("b"));
    LoadCharNo(deleted);
    page->Item(Base::IDC_DELETED).SetCheck(0);
    Click(Base::IDC_APPLY);
    EXPECT_EQ(Column("bDeleted", deleted), 0);
    EXPECT_EQ(Column("nSlot", deleted), 2);
    EXPECT_EQ(Name(deleted), name);
    const auto records = Records(deleted);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0], (std::pair<int, std::string>{kRepair, "Repair Character"}));
    // While deleted, the stored ID is the name followed by "~" and the number. The repair restores
    // the plain name, and this is recorded after the repair record.
    EXPECT_EQ(records[1].second,
              "Character ID, Before " + name + "~" + std::to_string(deleted) + ", After " + name);

    struct Refusal {
        const char* name;
        std::uint32_t row;
        bool idTaken;
        int liveSlots;
    };
    for (const Refusal& r :
         {Refusal{"every slot taken", 285, false, 4}, Refusal{"ID taken", 286, true, 1}}) {
        SCOPED_TRACE(r.name);
        const std::uint32_t owner = GameDbTest::UniqueNumber32();
        const std::string id = DbTest::UniqueName("rf");
        const std::uint32_t no = Make(owner, 0, id, true);
        for (int slot = 0; slot < r.liveSlots; ++slot)
            Make(owner, static_cast<std::uint8_t>(slot), DbTest::UniqueName("l"));
        const std::uint32_t other = r.idTaken ? Make(GameDbTest::UniqueNumber32(), 0, id) : 0;
        LoadCharNo(no);
        page->Item(Base::IDC_DELETED).SetCheck(0);
        // A level change is typed along with the repair, and the check below shows it is not
        // written either: the level stays 1.
        page->SetItemText(Base::IDC_LEVEL, "9");
        Click(Base::IDC_APPLY);
        const std::string expected =
            r.idTaken ? FormatRow(Msg(r.row), {id, static_cast<long long>(other)}) : Msg(r.row);
        EXPECT_EQ(Lines().back(), expected);
        EXPECT_EQ(Column("bDeleted", no), 1) << "a refused repair writes nothing";
        EXPECT_EQ(Column("nLevel", no), 1);
        EXPECT_TRUE(Records(no).empty());
    }
}

TEST_F(CharEditorBase, FindsAndKicksTheAccountWithFullWidthTexts) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("fk"));
    LoadCharNo(no);
    // The player is registered with full-width account and character names and a map name. The
    // page has to show these texts unchanged.
    ASSERT_EQ(server.Control(FormatText("player %u %u ＡＣＣＯＵＮＴ ＨＥＲＯＨＥＲＯ 맵",
                                        form->m_userNo, no)),
              "ok");
    const std::string where =
        FormatText("ＡＣＣＯＵＮＴ(%u) %%s ＨＥＲＯＨＥＲＯ(%u) on map '맵'", form->m_userNo, no);
    struct Case {
        const char* name;
        int button;
        std::string line;
    };
    const Case cases[] = {
        {"find", Base::IDC_FIND_USER, FormatRow(where, {std::string("logon in")})},
        {"kick", Base::IDC_KICK_USER, FormatRow(where, {std::string("kicked from")})},
        {"find after the kick", Base::IDC_FIND_USER,
         FormatText("User(%u) not logon game.", form->m_userNo)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.button);
        // The result arrives later, so the test waits up to 5000 ms. The result line and the shown
        // line must both match it.
        EXPECT_TRUE(
            ui::PumpingWait([&] { return page->GetItemText(Base::IDC_RESULT) == c.line; }, 5000))
            << page->GetItemText(Base::IDC_RESULT);
        EXPECT_EQ(page->ResultLine(), c.line);
        EXPECT_TRUE(Shows(c.line));
    }
}

TEST_F(CharEditorBase, OnlyWritingLevelsMayApply) {
    // The base page's menu requires operator level. Of the levels tried, only observer loses
    // Apply, while find and kick stay enabled at every level.
    g_MenuAuthority[MenuAuthorityTable::kCharacterBase].requiredLevel = OperatorLevel::kOperator;
    for (auto [level, enabled] : {std::pair{OperatorLevel::kObserver, false},
                                  {OperatorLevel::kDeveloper, true},
                                  {OperatorLevel::kOperator, true}}) {
        SCOPED_TRACE(level);
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(page->Item(Base::IDC_APPLY).IsEnabled(), enabled);
        EXPECT_TRUE(page->Item(Base::IDC_KICK_USER).IsEnabled());
        EXPECT_TRUE(page->Item(Base::IDC_FIND_USER).IsEnabled());
    }
}

class CharEditorBaseInALongNamedWorld : public CharEditorBase {
protected:
    // The installation starts with a single world whose name is long.
    CharEditorBaseInALongNamedWorld()
        : CharEditorBase("--world-names " + std::string(kLongWorldName)) {}
};

TEST_F(CharEditorBaseInALongNamedWorld, RecordsNameTheWorldAsFarAsTheirTargetTextTakes) {
    const std::uint32_t no = Make(GameDbTest::UniqueNumber32(), 0, DbTest::UniqueName("lw"));
    LoadCharNo(no);
    page->SetItemText(Base::IDC_LEVEL, "70");
    page->SetItemText(Base::IDC_FAME, "7");
    Click(Base::IDC_APPLY);
    // The two changed fields give two records. Each target is the world name cut to what the
    // target text holds, and no line reports a failed log write.
    EXPECT_EQ(Targets(no), std::vector<std::string>(2, std::string(kLongWorldNameAsTarget)));
    EXPECT_FALSE(Shows("FAIL - Write Op Log."));
}

TEST_F(CharEditorBase, ApplyWithoutACharacterWritesNothing) {
    Click(Base::IDC_APPLY);
    // With no character loaded, Apply only shows message 214.
    EXPECT_EQ(Lines().back(), Msg(214));
}

}  // namespace
