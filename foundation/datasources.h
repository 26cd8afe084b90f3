// Registers the server-info script's ODBC data sources as system data sources of the driver
// "SQL Server", in the ODBC configuration unixODBC reads ($ODBCSYSINI/odbc.ini).
#pragma once

class CServerInfo;
struct DSN_INFO;

inline constexpr const char* kDataSourceDriver = "SQL Server";

// Writes one data source: named by the attribute text's DSN= pair, else by the entry's name,
// with every other key=value pair of the comma-separated attribute text as a key of its own
// (a DRIVER= pair is left out: the data source is always the driver's above). False, with a
// debug-log line, when the entry has no name or the installer refused a write.
bool RegisterDataSource(const DSN_INFO& entry);

// Registers every data-source entry of the table, in script order; failures are in the debug
// log only.
void RegisterDataSources(const CServerInfo& serverInfo);
