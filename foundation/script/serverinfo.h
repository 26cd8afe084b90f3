// A server-info script: the servers, worlds, host accounts, data sources and database
// connection entries of one game installation, with the look-ups the forms use.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/script/scripter.h"

// Format 0: one server process.
struct SERVER_INFO {
    std::int32_t type = 0;  // 0 login, 1 account DB, 2 account-log DB, 3 patch, 4 world manager,
                            // 5 character DB, 6 game-log DB, 7 zone server
    std::string name;
    std::string serviceName;
    std::string ip;
    std::int32_t port = 0;
    std::int32_t world = 0;
    std::int32_t zone = 0;
};

// Format 1: one world.
struct WORLD_INFO {
    std::int32_t group = 0;
    std::int32_t world = 0;
    std::int32_t listRow = 0;  // row of the world's own script in the list script
    std::string name;
    std::string text2;
};

// Format 4: the Windows account of a server host, for the network-share logon.
struct WINDOWS_ACCOUNT_INFO {
    std::string name;
    std::string host;
    std::string userName;
    std::string password;
};

// Format 5: one ODBC data source to register at logon.
struct DSN_INFO {
    std::string name;
    std::string attributes;  // key=value pairs separated by commas
};

// Format 6: one database connection entry.
struct ODBC_INFO {
    std::string name;
    std::int32_t group = 0;
    std::int32_t world = 0;  // 0 for the databases of a whole group
    std::int32_t kind = 0;   // 0 account, 1 account log, 2 character, 3 game log, 5 operator,
                             // 6 statistics
    std::string connection;
    std::string initialQuery;
};

class CServerInfo : public Scripter {
public:
    static constexpr const char* kListPath = "Data\\ServerInfo\\ServerInfoList";
    enum RecordFormat { kServer = 0, kWorld = 1, kWindowsAccount = 4, kDsn = 5, kOdbc = 6 };

    // Reset, then reads the script path + the extension of the edition in use (scrambled or
    // plain as that edition has it).
    bool Load(const std::string& path);
    // Loads the script named by record row of the list script; false, and this object
    // unchanged, when the list fails to load or that record is not of format 0.
    bool LoadFromList(std::int32_t row);

    std::int32_t GetRecordCount() const { return GetDataCount(); }
    bool GetServerInfo(SERVER_INFO& out, std::int32_t record) const;
    std::int32_t FindServer(std::int32_t type, std::int32_t world, std::int32_t zone) const;
    bool GetServerOfType(SERVER_INFO& out, std::int32_t type, std::int32_t world,
                         std::int32_t zone) const;
    std::int32_t FindServerByName(const std::string& name) const;
    bool GetWorldAt(WORLD_INFO& out, std::int32_t record) const;
    bool GetWorld(WORLD_INFO& out, std::int32_t n) const;
    std::int32_t GetWorldCount() const { return CountOfFormat(kWorld); }
    bool FindWorldByName(WORLD_INFO& out, const std::string& name) const;
    bool GetWindowsAccountAt(WINDOWS_ACCOUNT_INFO& out, std::int32_t record) const;
    bool FindWindowsAccount(WINDOWS_ACCOUNT_INFO& out, const std::string& host) const;
    bool GetOdbcInfoAt(ODBC_INFO& out, std::int32_t record) const;
    bool FindOdbcInfo(ODBC_INFO& out, std::int32_t group, std::int32_t world,
                      std::int32_t kind) const;
    bool GetDsn(DSN_INFO& out, std::int32_t n) const;
    std::int32_t GetDsnCount() const { return CountOfFormat(kDsn); }

private:
    std::int32_t CountOfFormat(std::int32_t format) const;
    // The record index of the n-th record of the format; -1 when there are fewer.
    std::int32_t NthOfFormat(std::int32_t format, std::int32_t n) const;
    // Reads the fields of a record of the format into out; false when it is of another format
    // or a field is missing or of the wrong kind.
    bool Ints(std::int32_t record,
              std::initializer_list<std::pair<int, std::int32_t*>> fields) const;
    // Texts the console shows or compares keep the bytes that are no characters as kept bytes
    // (GameTextToUtf8), and so do a host account's user name and password: the service client
    // turns them into UTF-16, where a raw byte that is no UTF-8 stops it and a kept byte
    // arrives as the code unit the console holds. Texts it hands to peers as bytes (service
    // names, host names, connection strings, data sources) have them as the bytes themselves
    // (GameTextToPeerUtf8).
    enum TextUse { kShown, kForPeers };
    bool Texts(std::int32_t record, std::initializer_list<std::pair<int, std::string*>> fields,
               TextUse use) const;
};

// The server-kind code of a server process type (login server 4, world manager 5, ...);
// 0 for any type other than 0 and 2 to 7.
std::int32_t GetServerIdOfType(std::uint32_t type);
// The name of a server-kind code ("DB_ACCOUNT", "LOGIN", ...); "UNKNOWN" outside 0..20.
const char* GetServerIdName(std::int32_t code);

// Why a server record is not to be dialled: its host is no IPv4 address (0.0.0.0 included,
// which the system would dial as the local host), or its port is outside 1 to 65535. Where
// hostNames, a host starting with a letter is a name the connection looks up. Empty when the
// record may be dialled; else the operator's line, naming the record.
std::string ServerAddressFault(const SERVER_INFO& server, bool hostNames);
