// The ten login authorities of one world as the account editor read them last: the base page
// names its authority choices from them, the login authority page shows and sets them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/kit/world.h"

struct AuthorityTable {
    static constexpr int kCount = 10;

    struct Entry {
        bool present = false;  // the database returned this id
        std::string name;
        std::uint8_t loginable = 0;
    };

    std::array<Entry, kCount> entries{};
    kit::World world;  // the world they were read from; none when none was

    // The entry's name; empty for an id outside the table.
    std::string NameOf(int id) const {
        return id >= 0 && id < kCount ? entries[static_cast<std::size_t>(id)].name : std::string();
    }
};
