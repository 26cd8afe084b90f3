// The rows of one character as the character procedures return them, read into typed rows:
// each reader runs its procedure and reads at most the rows the editor keeps; nothing when
// the procedure did not run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "accounts/chareditor/characterrecords.h"

class CGameDB;

// One row of p_MasPup_GetAll: a master and one of its pupils.
struct MasterPupilRow {
    std::uint32_t master = 0;
    std::uint32_t pupil = 0;
};

// One row of p_Char_GetTitleAll.
struct TitleRow {
    std::uint8_t type = 0;
    std::uint8_t element = 0;
    std::uint64_t value = 0;
};

std::optional<std::vector<StateRecord>> ReadStates(CGameDB& db, std::uint32_t charNo,
                                                   std::size_t limit);
// The items of one storage of the character, without their options.
std::optional<std::vector<ItemRecord>> ReadItems(CGameDB& db, std::uint32_t charNo,
                                                 std::uint8_t storageType, std::size_t limit);
std::optional<std::vector<CharacterSkillRow>> ReadSkills(CGameDB& db, std::uint32_t charNo,
                                                         std::size_t limit);
std::optional<std::vector<MasterPupilRow>> ReadMasterPupils(CGameDB& db, std::uint32_t charNo);
// The friends' numbers, list values and names; their other columns come from p_Friend_Get.
std::optional<std::vector<FriendRecord>> ReadFriends(CGameDB& db, std::uint32_t charNo,
                                                     std::size_t limit);
std::optional<std::vector<TitleRow>> ReadTitles(CGameDB& db, std::uint32_t charNo);
std::optional<std::vector<QuestRow>> ReadQuests(CGameDB& db, std::uint32_t charNo,
                                                std::size_t limit);
std::optional<std::vector<HolyPromiseMember>> ReadHolyPromiseMembers(CGameDB& db,
                                                                     std::uint32_t charNo,
                                                                     std::size_t limit);
