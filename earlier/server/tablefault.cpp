// Assertion lines and the fatal exit of the game-server data loads.
#include "earlier/server/tablefault.h"

#include "foundation/assertclass.h"

namespace TableFault {

void Fatal(const char* text, int n) {
    g_AssertClass.ac_AssertFail(text, n);
    FatalExit(text);
}

void Fatal(const char* text, int a, int b) {
    g_AssertClass.ac_AssertFail(text, a, b);
    FatalExit(text);
}

void Fatal(const char* text, const char* detail) {
    Check(false, text, detail);
    FatalExit(text);
}

int Check(bool condition, const char* text, const char* detail) {
    if (condition) return 0;
    g_AssertClass.ac_AssertFail(text, detail);
    return 1;
}

}  // namespace TableFault
