// Feeds arbitrary text to the text-table parser and the tokenizer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/script/texttable.h"
#include "foundation/script/tokenizer.h"
#include "fuzz/fuzzsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CTextTable table;
    table.Parse(text, "fuzz");
    // A table may name rows up to 2^32 - 1: the first rows and the last are asked for.
    for (std::uint32_t row = 0; row < 256; ++row) (void)table.GetText(row).size();
    if (table.RowCount() > 0) (void)table.GetText(static_cast<std::uint32_t>(table.RowCount() - 1));

    CTokenizer tokens;
    if (tokens.OpenText(text)) {
        std::size_t length = 0;
        for (int step = 0; step < 10000; ++step) {
            const char* token = step % 3 == 2 ? tokens.NextQuoted(length) : tokens.NextToken();
            if (!token) break;
            if (step % 5 == 4) tokens.SkipLine();
        }
    }
    return 0;
}
