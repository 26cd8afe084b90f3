/*
 * Reads a server-info script through the Scripter base and turns its records into server, world,
 * host-account, data-source and connection structs. Each getter checks the record's format and
 * pulls fields by position through Ints and Texts into a local struct. It copies that struct to
 * out only when every field reads, so out is untouched on failure. The Find functions scan the
 * records in order and return the first match; records of other formats are skipped because their
 * getter fails.
 */
#include "foundation/script/serverinfo.h"

#include <arpa/inet.h>
#include <strings.h>

#include <array>
#include <cctype>

#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/script/serverinfoedition.h"

bool CServerInfo::Load(const std::string& path) {
    // Reset drops the previous script's records. The reader's extension and scrambling are
    // process-wide, so the edition is applied right before this read.
    Reset();
    ServerInfoEdition::ApplyToReader();
    return LoadFile(path);
}

bool CServerInfo::LoadFromList(std::int32_t row) {
    // A separate reader holds the list, so this object's records change only once Load runs. Field
    // 0 of the row is the script path, converted to UTF-8 before Load.
    Scripter list;
    ServerInfoEdition::ApplyToReader();
    if (!list.LoadFile(kListPath) || !list.IsDataOfFormat(row, kServer)) return false;
    std::optional<std::string_view> name = list.GetFieldText(row, 0);
    return name && Load(GameTextToUtf8(*name));
}

bool CServerInfo::Ints(std::int32_t record,
                       std::initializer_list<std::pair<int, std::int32_t*>> fields) const {
    // Stops at the first field that is missing or not an integer. Outputs already written stay
    // written, which is why callers fill a local struct.
    for (auto [field, out] : fields) {
        std::optional<std::int32_t> value = GetFieldInt(record, field);
        if (!value) return false;
        *out = *value;
    }
    return true;
}

bool CServerInfo::Texts(std::int32_t record,
                        std::initializer_list<std::pair<int, std::string*>> fields,
                        TextUse use) const {
    for (auto [field, out] : fields) {
        std::optional<std::string_view> value = GetFieldText(record, field);
        if (!value) return false;
        *out = use == kShown ? GameTextToUtf8(*value) : GameTextToPeerUtf8(*value);
    }
    return true;
}

bool CServerInfo::GetServerInfo(SERVER_INFO& out, std::int32_t record) const {
    SERVER_INFO view;
    // Field layout of format 0: 0 type, 1 name, 2 service name, 3 host, 4 port, 5 world, 6 zone.
    if (!IsDataOfFormat(record, kServer) ||
        !Ints(record, {{0, &view.type}, {4, &view.port}, {5, &view.world}, {6, &view.zone}}) ||
        !Texts(record, {{1, &view.name}}, kShown) ||
        !Texts(record, {{2, &view.serviceName}, {3, &view.ip}}, kForPeers))
        return false;
    out = std::move(view);
    return true;
}

std::int32_t CServerInfo::FindServer(std::int32_t type, std::int32_t world,
                                     std::int32_t zone) const {
    // Types 0 to 3 match on type alone, types 4 to 7 also match on world, and type 7 also matches
    // on zone. Example: FindServer(7, 2, 3) returns the first zone server of world 2, zone 3,
    // while FindServer(1, 2, 3) ignores world and zone.
    if (type < 0 || type > 7) return -1;
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
        SERVER_INFO server;
        if (!GetServerInfo(server, i) || server.type != type) continue;
        if (type >= 4 && server.world != world) continue;
        if (type == 7 && server.zone != zone) continue;
        return i;
    }
    return -1;
}

bool CServerInfo::GetServerOfType(SERVER_INFO& out, std::int32_t type, std::int32_t world,
                                  std::int32_t zone) const {
    std::int32_t record = FindServer(type, world, zone);
    return record >= 0 && GetServerInfo(out, record);
}

std::int32_t CServerInfo::FindServerByName(const std::string& name) const {
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
        SERVER_INFO server;
        // This is an exact, case-sensitive match, unlike FindWorldByName, which ignores letter
        // case through strcasecmp.
        if (GetServerInfo(server, i) && server.name == name) return i;
    }
    return -1;
}

bool CServerInfo::GetWorldAt(WORLD_INFO& out, std::int32_t record) const {
    WORLD_INFO view;
    if (!IsDataOfFormat(record, kWorld) ||
        !Ints(record, {{0, &view.group}, {1, &view.world}, {2, &view.listRow}}) ||
        !Texts(record, {{3, &view.name}, {4, &view.text2}}, kShown))
        return false;
    out = std::move(view);
    return true;
}

bool CServerInfo::GetWorld(WORLD_INFO& out, std::int32_t n) const {
    return GetWorldAt(out, NthOfFormat(kWorld, n));
}

bool CServerInfo::FindWorldByName(WORLD_INFO& out, const std::string& name) const {
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
        WORLD_INFO world;
        if (GetWorldAt(world, i) && ::strcasecmp(world.name.c_str(), name.c_str()) == 0) {
            out = std::move(world);
            return true;
        }
    }
    return false;
}

bool CServerInfo::GetWindowsAccountAt(WINDOWS_ACCOUNT_INFO& out, std::int32_t record) const {
    WINDOWS_ACCOUNT_INFO view;
    if (!IsDataOfFormat(record, kWindowsAccount) ||
        !Texts(record, {{0, &view.name}, {2, &view.userName}, {3, &view.password}}, kShown) ||
        !Texts(record, {{1, &view.host}}, kForPeers))
        return false;
    out = std::move(view);
    return true;
}

bool CServerInfo::FindWindowsAccount(WINDOWS_ACCOUNT_INFO& out, const std::string& host) const {
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
        WINDOWS_ACCOUNT_INFO account;
        // The stored host is in its peer form, so the given host must match those bytes exactly.
        if (GetWindowsAccountAt(account, i) && account.host == host) {
            out = std::move(account);
            return true;
        }
    }
    return false;
}

bool CServerInfo::GetOdbcInfoAt(ODBC_INFO& out, std::int32_t record) const {
    ODBC_INFO view;
    if (!IsDataOfFormat(record, kOdbc) ||
        !Ints(record, {{1, &view.group}, {2, &view.world}, {3, &view.kind}}) ||
        !Texts(record, {{0, &view.name}}, kShown) ||
        !Texts(record, {{4, &view.connection}, {5, &view.initialQuery}}, kForPeers))
        return false;
    out = std::move(view);
    return true;
}

bool CServerInfo::FindOdbcInfo(ODBC_INFO& out, std::int32_t group, std::int32_t world,
                               std::int32_t kind) const {
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) {
        ODBC_INFO entry;
        // All three keys must match. An entry for world 0 is not used as a fallback for another
        // world.
        if (GetOdbcInfoAt(entry, i) && entry.group == group && entry.world == world &&
            entry.kind == kind) {
            out = std::move(entry);
            return true;
        }
    }
    return false;
}

bool CServerInfo::GetDsn(DSN_INFO& out, std::int32_t n) const {
    const std::int32_t record = NthOfFormat(kDsn, n);
    DSN_INFO view;
    if (!IsDataOfFormat(record, kDsn) ||
        !Texts(record, {{0, &view.name}, {1, &view.attributes}}, kForPeers))
        return false;
    out = std::move(view);
    return true;
}

std::int32_t CServerInfo::CountOfFormat(std::int32_t format) const {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < GetRecordCount(); ++i) count += IsDataOfFormat(i, format);
    return count;
}

std::int32_t CServerInfo::NthOfFormat(std::int32_t format, std::int32_t n) const {
    if (n < 0) return -1;
    for (std::int32_t i = 0; i < GetRecordCount(); ++i)
        if (IsDataOfFormat(i, format) && n-- == 0) return i;
    return -1;
}

std::int32_t GetServerIdOfType(std::uint32_t type) {
    // Indexed by process type: login 0 gives 4 (LOGIN), account DB 1 gives 0 (DB_ACCOUNT), world
    // manager 4 gives 5 (WORLDMANAGER) and zone 7 gives 6 (ZONE). A negative int arrives as a
    // large unsigned value and gets 0.
    static constexpr std::array<std::int32_t, 8> kCodes = {4, 0, 1, 7, 5, 2, 3, 6};
    return type < kCodes.size() ? kCodes[type] : 0;
}

const char* GetServerIdName(std::int32_t code) {
    static constexpr std::array<const char*, 21> kNames = {
        "DB_ACCOUNT",   "DB_ACCOUNTLOG", "DB_CHARACTER", "DB_GAMELOG",   "LOGIN",
        "WORLDMANAGER", "ZONE",          "PATCH",        "KORVIX",       "WEB",
        "UNKNOWN",      "SERVER_ID_11",  "SERVER_ID_12", "SERVER_ID_13", "SERVER_ID_14",
        "SERVER_ID_15", "SERVER_ID_16",  "SERVER_ID_17", "SERVER_ID_18", "LAUNCHER",
        "CLIENT"};
    // Codes outside 0 to 20 take entry 10, UNKNOWN.
    return code >= 0 && code < 21 ? kNames[code] : kNames[10];
}

std::string ServerAddressFault(const SERVER_INFO& server, bool hostNames) {
    const std::string& host = server.ip;
    in_addr address{};
    const bool named =
        hostNames && !host.empty() && std::isalpha(static_cast<unsigned char>(host[0]));
    if (!named &&
        (inet_pton(AF_INET, host.c_str(), &address) != 1 || address.s_addr == htonl(INADDR_ANY)))
        return FormatText(
            "ERROR - Server record '%s': host '%s' is not an IPv4 address, it is not dialled.",
            server.name.c_str(), host.c_str());
    // The port is checked only after the host passes, so a record with both faults reports only
    // its host.
    if (server.port < 1 || server.port > 65535)
        return FormatText(
            "ERROR - Server record '%s': port %d is outside 1 to 65535, it is not dialled.",
            server.name.c_str(), server.port);
    return {};
}
