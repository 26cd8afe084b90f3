// A game-server data table: accepted only with its own check number and record size, and
// answering a zeroed default record for any position past its records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "earlier/server/tablefault.h"
#include "foundation/data/tvdfile.h"

namespace Earlier {

template <std::uint32_t CheckNumber, std::size_t RecordSize>
class BinaryDataBox {
public:
    static constexpr std::uint32_t kCheckNumber = CheckNumber;
    static constexpr std::size_t kRecordSize = RecordSize;

    // Loads the table; a file that is missing, corrupt or of another table ends the process.
    void bdb_ReadData(const std::string& path) {
        if (!m_file.LoadChecked(path, CheckNumber, RecordSize))
            TableFault::Fatal("BinaryDataBox<T>::bdb_ReadData : readfail", path.c_str());
    }

    const std::uint8_t* operator[](std::uint32_t position) const {
        const std::uint8_t* record = m_file.GetRecord(position);
        return record ? record : m_default.data();
    }
    std::uint32_t Count() const { return m_file.RecordCount(); }

private:
    TvdFile m_file;
    std::array<std::uint8_t, RecordSize> m_default{};
};

}  // namespace Earlier
