/*
 * Registers ODBC system data sources from the server info's entries. Each entry's comma-separated
 * attributes are split into key=value pairs; a DSN key replaces the entry's name, a DRIVER key is
 * dropped, and the rest are written as keys of the data source's odbc.ini section after
 * SQLWriteDSNToIni creates it with the fixed driver. The installer's config mode is switched to
 * system data sources for each registration and set back to both afterwards.
 */
#include "foundation/datasources.h"

#include <odbcinst.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "foundation/debuglog.h"
#include "foundation/script/serverinfo.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The key=value pairs of a comma-separated attribute text; a part without '=' is skipped
// with a debug-log line.
Pairs SplitAttributes(const std::string& attributes) {
    Pairs pairs;
    std::size_t start = 0;
    while (start < attributes.size()) {
        std::size_t end = attributes.find(',', start);
        if (end == std::string::npos) end = attributes.size();
        std::string part = attributes.substr(start, end - start);
        start = end + 1;
        // Empty parts from doubled or trailing commas are skipped without a log line.
        if (part.empty()) continue;
        auto equals = part.find('=');
        // A part starting with '=' has no key and is skipped too.
        if (equals == std::string::npos || equals == 0) {
            // start has already moved past the comma, so this is the part's own offset: in
            // "a=1,bad", end is 7, start 8, and 8 - 3 - 1 gives 4.
            DebugMsg("WARNING - data source: attribute at offset %zu is not key=value, skipped",
                     start - part.size() - 1);
            continue;
        }
        // Only the first '=' splits, so a value may contain more and may be empty.
        pairs.emplace_back(part.substr(0, equals), part.substr(equals + 1));
    }
    return pairs;
}

// The installer's last error, for the debug log.
std::string InstallerError() {
    DWORD code = 0;
    char text[SQL_MAX_MESSAGE_LENGTH] = {};
    WORD length = 0;
    // Only the first error record is asked for.
    if (SQLInstallerError(1, &code, text, sizeof text, &length) != SQL_SUCCESS) return "no text";
    return text;
}

// System data sources only: the installer's default mode would also reach the user's file.
class SystemDsnMode {
public:
    SystemDsnMode() { SQLSetConfigMode(ODBC_SYSTEM_DSN); }
    ~SystemDsnMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
    SystemDsnMode(const SystemDsnMode&) = delete;
    SystemDsnMode& operator=(const SystemDsnMode&) = delete;
};

}  // namespace

bool RegisterDataSource(const DSN_INFO& entry) {
    Pairs pairs = SplitAttributes(entry.attributes);
    std::string name = entry.name;
    Pairs keys;
    for (auto& [key, value] : pairs) {
        std::string upper = Upper(key);
        // Keys are compared without case; the last DSN pair wins.
        if (upper == "DSN") {
            name = value;
        } else if (upper != "DRIVER") {
            keys.emplace_back(key, value);
        }
    }
    if (name.empty()) {
        DebugMsg("ERROR - data source: an entry without a name, not registered");
        return false;
    }
    // The mode object restores the default on every return below, errors included.
    SystemDsnMode mode;
    if (!SQLWriteDSNToIni(name.c_str(), kDataSourceDriver)) {
        DebugMsg("ERROR - data source '%s' not registered: %s", name.c_str(),
                 InstallerError().c_str());
        return false;
    }
    for (const auto& [key, value] : keys) {
        // A failed key stops the rest; the data source stays registered with the keys written so
        // far.
        if (!SQLWritePrivateProfileString(name.c_str(), key.c_str(), value.c_str(), "odbc.ini")) {
            DebugMsg("ERROR - data source '%s': key %s not written: %s", name.c_str(), key.c_str(),
                     InstallerError().c_str());
            return false;
        }
    }
    return true;
}

void RegisterDataSources(const CServerInfo& serverInfo) {
    DSN_INFO entry;
    // Entries are read from index 0 until GetDsn returns false; a failed registration is only
    // logged, and the next entry is still tried.
    for (std::int32_t n = 0; serverInfo.GetDsn(entry, n); ++n) RegisterDataSource(entry);
}
