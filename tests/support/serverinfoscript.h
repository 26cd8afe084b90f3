// Small server-info scripts for tests: the record formats of an installation's script with
// only the operator database's connection entry and the given data-source entries.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/script/serverinfo.h"

namespace ServerInfoScript {

// A connection string to the sandbox's operator database; it also points ODBCSYSINI at the
// sandbox's ODBC configuration (see Sandbox::ConnectionString).
std::string SandboxOperatorConnection();
// A connection string whose server refuses every connection (a closed loopback port).
std::string UnreachableConnection();

// The text of a script with the operator connection entry (group 0, world 0, kind 5; none when
// operatorConnection is empty) and the {name, attributes} data-source entries.
std::string Text(const std::string& operatorConnection,
                 const std::vector<std::pair<std::string, std::string>>& dataSources = {});
// A script file's bytes as the console reads them: CRLF line ends, scrambled whole.
std::string Scrambled(const std::string& text);

// Loads into info a script with the operator connection entry (group 0, world 0, kind 5;
// none when operatorConnection is empty) and the {name, attributes} data-source entries.
void Load(CServerInfo& info, const std::string& operatorConnection,
          const std::vector<std::pair<std::string, std::string>>& dataSources = {});

}  // namespace ServerInfoScript
