// The console machine's own address, as operator action records carry it.
#pragma once

#include <string>

// The dotted IPv4 address of this machine's interface that reaches host (a name or an
// address); when host is empty or cannot be reached, the first non-loopback IPv4 address of
// the machine's interfaces; empty when there is neither.
std::string LocalAddressToward(const std::string& host);

// The host an ODBC connection string names with SERVER= (or ADDRESS=, HOST=), without a
// "tcp:" prefix, a ",port" or an "\instance" after it; empty when it names none.
std::string ConnectionHost(const std::string& connectionString);
