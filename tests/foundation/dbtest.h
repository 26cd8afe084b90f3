// What the database tests share: opening a database object on the sandbox server, names for
// the rows a test writes (tests run in parallel processes), and a look into the debug log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/db/dbobject.h"
#include "foundation/debuglog.h"
#include "tests/support/sandbox.h"

namespace DbTest {

// Connects the object to one sandbox database without an init query.
inline void Open(CDBObject& db, const char* database) {
    ASSERT_EQ(db.Connect(Sandbox::ConnectionString(database).c_str(), ""), CDBObject::kConnected);
}

// A name no other test process uses: prefix, process id and a running number.
inline std::string UniqueName(const std::string& prefix) {
    static int next = 0;
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(++next);
}

// Today's "Msg" debug log of the working folder, whole.
inline std::string DebugLogText() {
    std::string today = GetTimeStampText(0).substr(0, 10);
    std::ifstream in("DebugMessage/Msg_" + today + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool DebugLogHas(const std::string& text) {
    return DebugLogText().find(text) != std::string::npos;
}

}  // namespace DbTest
