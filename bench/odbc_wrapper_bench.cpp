// What the procedure wrapper costs over hand-written ODBC calls: one operator logon 10,000
// times each way on the same connection, in alternating rounds, and the ratio of the times.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "foundation/db/dbobject.h"
#include "tests/support/sandbox.h"

namespace {

constexpr int kCalls = 10000;
// Each round makes kCalls / kRounds = 1,000 calls per path, bare first and then wrapper, so slow
// drift on the connection falls on both paths.
constexpr int kRounds = 10;
constexpr const char* kCallText = "{CALL p_Operator_Logon(?,?,?,?)}";

bool WrapperLogon(COPDB& db, OperatorRecord& record) { return db.op.p_Operator_Logon(db, record); }

// The same call written out by hand: close the last cursor, bind, run.
bool BareLogon(SQLHSTMT statement, const char* id, const char* password, SQLINTEGER& number,
               SQLSCHAR& level) {
    // SQL_NTS lets the driver measure the id and password up to their terminating nulls.
    SQLLEN idLength = SQL_NTS, passwordLength = SQL_NTS, numberLength = 0, levelLength = 0;
    // Zeroed first so that a call which leaves the output parameter unset counts as a failed logon
    // in the final check.
    number = 0;
    // Both paths share db.GetHandle(), so a cursor left by the other path is closed before
    // binding.
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_WVARCHAR, 0, 0,
                     const_cast<char*>(id), 0, &idLength);
    SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_WVARCHAR, 0, 0,
                     const_cast<char*>(password), 0, &passwordLength);
    SQLBindParameter(statement, 3, SQL_PARAM_OUTPUT, SQL_C_ULONG, SQL_INTEGER, 0, 0, &number, 0,
                     &numberLength);
    SQLBindParameter(statement, 4, SQL_PARAM_OUTPUT, SQL_C_TINYINT, SQL_TINYINT, 0, 0, &level, 0,
                     &levelLength);
    SQLRETURN ret =
        SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCallText)), SQL_NTS);
    SQLFreeStmt(statement, SQL_CLOSE);
    // Success needs both an OK return and a nonzero operator number.
    return (ret == SQL_SUCCESS || ret == SQL_SUCCESS_WITH_INFO) && number != 0;
}

template <class Call>
double Seconds(int calls, Call call) {
    // Times the whole loop and stops at the first failed call, returning -1.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        if (!call()) {
            std::fprintf(stderr, "a logon failed\n");
            return -1;
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    COPDB db;
    std::string cs = Sandbox::ConnectionString("kvx_operator");
    // Anything other than kConnected ends the benchmark.
    if (db.Connect(cs.c_str(), "") != CDBObject::kConnected) {
        std::fprintf(stderr, "no sandbox operator database\n");
        return 1;
    }
    OperatorRecord record;
    record.id = "developer";
    record.password = "dev0000";
    SQLINTEGER number = 0;
    SQLSCHAR level = 0;
    // Warm both paths up before measuring.
    Seconds(200, [&] { return WrapperLogon(db, record); });
    // 200 calls per path before timing; their results and times are discarded.
    Seconds(200, [&] { return BareLogon(db.GetHandle(), "developer", "dev0000", number, level); });

    double wrapper = 0, bare = 0;
    for (int round = 0; round < kRounds; ++round) {
        bare += Seconds(kCalls / kRounds, [&] {
            return BareLogon(db.GetHandle(), "developer", "dev0000", number, level);
        });
        wrapper += Seconds(kCalls / kRounds, [&] { return WrapperLogon(db, record); });
    }
    // A negative total signals a failed logon.
    if (wrapper < 0 || bare < 0) return 1;
    // The ratio is the wrapper's total over the bare total, so 1.10 allows the wrapper 10% more
    // time.
    std::printf(
        "p_Operator_Logon x %d: wrapper %.3f s, bare ODBC %.3f s, ratio %.3f (goal <= 1.10)\n",
        kCalls, wrapper, bare, wrapper / bare);
    return 0;
}
