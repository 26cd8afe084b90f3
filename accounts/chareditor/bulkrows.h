// The rows of a bulk creation workbook: accounts, characters, items, modifications, and the
// experience table and row counts that came with them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BulkAccountRow {
    std::string id;
    std::string password;
    std::string name;
    // Sent to the account database as its byte.
    std::uint8_t authority = 0;
};

struct BulkCharacterRow {
    std::string accountId;
    // 0: the account is looked up by its ID.
    std::uint32_t userNo = 0;
    std::uint8_t slot = 0;
    std::string name;
    std::string map;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint16_t level = 0;
    std::int64_t experience = 0;
    std::int64_t money = 0;
    std::uint8_t characterClass = 0;
    std::uint8_t gender = 0;
    std::uint8_t hairType = 0;
    std::uint8_t hairColour = 0;
    std::uint8_t face = 0;
    std::uint8_t adminLevel = 0;
};

// Two values shown with every character row, first(second).
struct BulkItemRow {
    std::int32_t first = 0;
    std::int32_t second = 0;
};

struct BulkModifyRow {
    std::string oldId;
    std::string newId;
    std::uint16_t level = 0;
    std::int64_t experience = 0;
    std::int64_t money = 0;
    std::uint8_t adminLevel = 0;
};

struct BulkWorkbook {
    static constexpr int kLevels = 150;

    // How many rows of each kind the "total" row allows.
    struct Counts {
        std::int32_t accounts = 0, characters = 0, items = 0, modifies = 0;
    };

    Counts capacities;
    bool capacitiesSet = false;
    std::vector<BulkAccountRow> accounts;
    std::vector<BulkCharacterRow> characters;
    std::vector<BulkItemRow> items;
    std::vector<BulkModifyRow> modifies;
    // Entry n - 1 is the experience of level n.
    std::array<std::int64_t, kLevels> levelExp{};
};
