// The storage the viewer shows: which account of which world it was loaded for, its items with
// their options, and its money.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "shell/kit/world.h"

struct StorageItemRow {
    ItemListRow item;
    ItemOptionBlock options{};
};

struct StorageData {
    // An account's storage is the item storage of this type, owned by the account number.
    static constexpr std::uint8_t kStorageType = 6;

    // The world it was read from; none while nothing is loaded.
    kit::World world;
    std::uint32_t account = 0;
    std::vector<StorageItemRow> rows;
    std::uint64_t money = 0;

    bool Loaded() const { return !world.IsNone(); }
};
