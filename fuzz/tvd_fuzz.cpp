// Feeds arbitrary bytes to the data-table reader as a file, plain and as an item table.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "foundation/data/itemdatabox.h"
#include "foundation/data/tvdfile.h"
#include "fuzz/fuzzsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    const char* path = "fuzz.tvd";
    // The file is truncated on each run so no bytes of a longer earlier input trail this one, and
    // both readers below load this same file.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    TvdFile table;
    if (table.Load(path)) {
        std::uint32_t sum = 0;
        for (std::uint32_t i = 0; i < table.RecordCount(); ++i) {
            const std::uint8_t* record = table.GetRecord(i);
            // Every byte that each record's size claims is read, so a size reaching past the
            // loaded data gets touched.
            for (std::size_t j = 0; j < table.GetRecordSize(i); ++j) sum += record[j];
        }
        std::uint8_t copies[8 * 24];
        table.CopyRecords24(copies, 8);
        (void)sum;
    }
    ItemDataBox items;
    if (items.idb_LoadItemInfo(path)) {
        // The steps of 97 run past 65535 and the cast then wraps, so 97 × 676 = 65572 asks for id
        // 36.
        for (std::uint32_t id = 0; id < 70000; id += 97)
            (void)items[static_cast<std::uint16_t>(id)];
        (void)items.idb_ItemIDByName("ShortSword");
    }
    return 0;
}
