// Feeds corrupted packs to the directory loader, from a stream in memory and from a file, reads
// every entry it accepts and adds one entry to what it loaded.
//
// The input is laid over a valid pack (plain or with scrambled headers, by the input's length)
// as an XOR mask, and bytes past the pack's end are appended: the empty input is the valid pack
// and every mutation is a corruption of it, so the fuzzer starts deep in the loader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "earlier/pack/packfile.h"
#include "fuzz/fuzzsetup.h"

namespace {

constexpr std::uint32_t kKey = 0x5EED1234;

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Head, entries before and after a growth, a replaced entry and free headers.
std::string ValidPack(bool scrambleHeaders) {
    const char* path = "seed.pack";
    CPackFile pack;
    pack.SetHeaderScrambling(scrambleHeaders, kKey);
    pack.CreatePack(path, "Seed", 1, false);
    pack.AddMemory("first entry", 11, "dir\\first.txt", 0);
    pack.AddMemory("second", 6, "second.bin", 0);
    pack.AddMemory("second again", 12, "SECOND.BIN", 0);
    pack.ClosePack();
    return ReadAll(path);
}

void ReadEveryEntry(CPackFile& pack) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t i = 0; i < pack.RecordCount(); ++i) {
        if (pack.Record(i).header.Type() != PackEntryHeader::kFile) continue;
        pack.ReadEntryByIndex(i, bytes);
        (void)pack.FindEntry(std::string(pack.Record(i).header.Name()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    static const std::string valid[2] = {ValidPack(false), ValidPack(true)};
    std::string bytes = valid[size % 2];
    for (std::size_t i = 0; i < size; ++i) {
        if (i < bytes.size())
            bytes[i] = static_cast<char>(bytes[i] ^ data[i]);
        else
            bytes += static_cast<char>(data[i]);
    }

    CPackFile pack;
    pack.SetHeaderScrambling(false, kKey);
    if (std::FILE* stream = ::fmemopen(bytes.data(), bytes.size(), "rb")) {
        if (pack.OpenPackByStream(stream)) ReadEveryEntry(pack);
        pack.ClosePack();
        std::fclose(stream);
    }
    const char* path = "fuzz.pack";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    if (pack.OpenPack(path, false)) {
        ReadEveryEntry(pack);
        if (pack.AddMemory("data", 4, "added", 0) && pack.OpenPack(path, false))
            ReadEveryEntry(pack);
    }
    return 0;
}
