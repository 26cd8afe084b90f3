// Feeds arbitrary bytes to the merged-cell scan of .xls files: the compound document's
// header, allocation tables, directory and mini stream, then the workbook's records.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/workbook/mergedcells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::MergedCells merged = platform::ScanMergedCells(std::span(data, size));
    (void)merged;
    return 0;
}
