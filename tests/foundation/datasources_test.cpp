// Data sources registered from the server-info table into a private ODBC configuration, and a
// connection through one of them.
#include "foundation/datasources.h"

#include "foundation/script/serverinfo.h"
#include "tests/foundation/dbtest.h"
#include "tests/support/privateodbc.h"
#include "tests/support/serverinfoscript.h"

namespace {

// The value of key in a connection string ("" when it has none).
std::string ValueOf(const std::string& connection, const std::string& key) {
    // Looks for key followed by '='. The value runs to the next ';', or to the end when none
    // follows, because npos minus start asks substr for the rest. Example: "SERVER=a;PORT=3306"
    // gives "3306" for PORT.
    auto start = connection.find(key + "=");
    if (start == std::string::npos) return {};
    start += key.size() + 1;
    return connection.substr(start, connection.find(';', start) - start);
}

class DataSources : public ::testing::Test {
protected:
    // The sandbox server's port, so the registered data sources point at the server the other
    // database tests use.
    std::string port = ValueOf(Sandbox::ConnectionString("kvx_operator"), "PORT");
    PrivateOdbcConfig config;
};

TEST_F(DataSources, WritesEachEntryForTheDriverAndConnectsThroughIt) {
    CServerInfo info;
    ServerInfoScript::Load(
        info, "",
        {{"kvx_operator",
          "DRIVER=SQL Server,SERVER=127.0.0.1,PORT=" + port + ",DATABASE=kvx_operator"},
         {"unused-name", "DSN=Statistics,SERVER=127.0.0.1,,PORT=" + port + ",NOEQUALS"},
         {"", "SERVER=127.0.0.1"}});
    // The first entry names its own section and driver. The second's DSN attribute replaces its
    // table name, and its empty item and its item without '=' are dropped. The third, which has no
    // name, is only logged.
    RegisterDataSources(info);

    std::string ini = config.OdbcIniText();
    EXPECT_NE(ini.find("[kvx_operator]\nDriver=SQL Server\nSERVER=127.0.0.1\nPORT=" + port +
                       "\nDATABASE=kvx_operator\n"),
              std::string::npos)
        << ini;
    // The second entry gave no DRIVER, yet its section still gets the SQL Server driver line.
    EXPECT_NE(ini.find("[Statistics]\nDriver=SQL Server\nSERVER=127.0.0.1\nPORT=" + port + "\n"),
              std::string::npos)
        << ini;
    EXPECT_EQ(ini.find("unused-name"), std::string::npos);
    EXPECT_EQ(ini.find("NOEQUALS"), std::string::npos);
    EXPECT_TRUE(DbTest::DebugLogHas("data source: an entry without a name, not registered"));

    COPDB db;
    // Connecting by DSN shows the written section works, and its DATABASE attribute is what
    // selects kvx_operator.
    ASSERT_EQ(db.Connect("DSN=kvx_operator;UID=korvix;PWD=korvix;OPTION=2", ""),
              CDBObject::kConnected);
    std::string database;
    ASSERT_TRUE(db.Execute("SELECT DATABASE()") && db.Fetch());
    db.GetString(database);
    EXPECT_EQ(database, "kvx_operator");
}

TEST_F(DataSources, RegisteringAgainKeepsOneSection) {
    DSN_INFO entry{"again", "SERVER=127.0.0.1,PORT=" + port};
    EXPECT_TRUE(RegisterDataSource(entry));
    entry.attributes = "SERVER=localhost,PORT=" + port;
    EXPECT_TRUE(RegisterDataSource(entry));
    std::string ini = config.OdbcIniText();
    // Equal first and last positions mean the section name appears once; the next check shows the
    // second attributes replaced the first.
    EXPECT_EQ(ini.find("[again]"), ini.rfind("[again]"));
    EXPECT_NE(ini.find("SERVER=localhost"), std::string::npos) << ini;
}

}  // namespace
