// The records of the character the editor shows, and the twelve-step load that fills them
// from the world's character database.
#pragma once

#include <cstdint>
#include <functional>

#include "accounts/chareditor/characterrecords.h"
#include "foundation/db/gamedb.h"
#include "shell/kit/world.h"

class CTextTable;
class MsgList;

class CLoadedCharacter {
public:
    // The steps in load order; a failed load answers the step that failed.
    enum Step {
        kBase = 1,
        kStates,
        kItems,
        kSkills,
        kMasterPupils,
        kFriends,
        kTitles,
        kQuests,
        kClientOptions,
        kChargedBuffs,
        kHolyPromise,
        kWedding,
        kAllLoaded
    };
    // Per storage type read, in order, the most rows kept.
    struct StorageLimit {
        std::uint8_t type;
        std::size_t rows;
    };
    static constexpr StorageLimit kStorages[] = {{8, 29}, {9, 96},  {2, 1024}, {12, 35},
                                                 {3, 98}, {13, 98}, {14, 98},  {10, 400}};

    // The character database of a world, connected; null after its own line when it cannot be.
    using Database = std::function<CGameDB*(kit::World)>;

    // database runs before every step, and null fails the step. questCount: rows of the quest
    // data table.
    CLoadedCharacter(const CTextTable& msg, MsgList& messages, Database database,
                     std::function<std::size_t()> questCount);

    // Runs the twelve steps in order on the world's database and stops at the first that
    // fails, after its failure line; kAllLoaded when every step loaded, and only then is the
    // world kept. The records of the steps before a failure keep what they loaded.
    Step Load(kit::World from, std::uint32_t charNo);
    // Reads the skills, the holy promise or the wedding of the loaded character again from its
    // world; false when nothing is loaded or the read failed.
    bool ReloadSkills();
    bool ReloadHolyPromise();
    bool ReloadWedding();

    // The world of the last load that loaded every step; none after a failed one.
    kit::World world;

    CharacterBaseRecord base;
    CharacterStateList states;
    CharacterItemList items;
    CharacterSkillList skills;
    MasterPupilRecord masterPupils;
    FriendList friends;
    TitleRecord titles;
    QuestList quests;
    CharacterMiscRecord misc;
    ChargedBuffList chargedBuffs;
    HolyPromiseData holyPromise;
    WeddingData wedding;

private:
    bool Connect(kit::World from);
    bool RunStep(kit::World from, Step step, std::uint32_t charNo);
    bool LoadSkills(std::uint32_t charNo);
    bool LoadWedding(std::uint32_t charNo);
    bool LoadBase(std::uint32_t charNo);
    bool LoadStates(std::uint32_t charNo);
    bool LoadItems(std::uint32_t charNo);
    bool LoadMasterPupils(std::uint32_t charNo);
    bool LoadFriends(std::uint32_t charNo);
    bool LoadTitles(std::uint32_t charNo);
    bool LoadQuests(std::uint32_t charNo);
    bool LoadClientOptions(std::uint32_t charNo);
    bool LoadChargedBuffs(std::uint32_t charNo);
    bool LoadHolyPromise(std::uint32_t charNo);
    void Show(std::uint32_t row, int warn = 0) const;

    const CTextTable& m_msg;
    MsgList& m_messages;
    Database m_database;
    // The database of the step running.
    CGameDB* m_db = nullptr;
    std::function<std::size_t()> m_questCount;
};
