// Feeds arbitrary scripts to the script reader and the server-info look-ups. Scripts that
// name files (includes and chunk files) are left out: they would read and write the disk.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/script/serverinfo.h"
#include "fuzz/fuzzsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KeepDebugLogOffTheDisk();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* command : {"#include", "#read", "#write"})
        if (lower.find(command) != std::string::npos) return 0;
    CServerInfo info;
    info.LoadScript("fuzz", text);
    for (int record = 0; record < info.GetDataCount(); ++record) {
        for (int field = 0; field < 8; ++field) {
            (void)info.GetFieldInt(record, field);
            (void)info.GetFieldText(record, field);
        }
    }
    SERVER_INFO server;
    WORLD_INFO world;
    ODBC_INFO odbc;
    DSN_INFO dsn;
    (void)info.GetServerOfType(server, 7, 1, 0);
    (void)info.GetWorld(world, 1);
    (void)info.FindWorldByName(world, "x");
    (void)info.FindOdbcInfo(odbc, 1, 1, 2);
    (void)info.GetDsn(dsn, 0);
    return 0;
}
