// A data table whose records are reached by position, never answering nothing: positions
// past the table give a zeroed default record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/data/tvdfile.h"

template <std::size_t RecordSize>
class BinaryDataBox {
public:
    static constexpr std::size_t kRecordSize = RecordSize;

    const std::uint8_t* operator[](std::uint32_t position) const {
        const std::uint8_t* record = file.GetRecord(position);
        return record ? record : m_default.data();
    }

    TvdFile file;

private:
    std::array<std::uint8_t, RecordSize> m_default{};
};
