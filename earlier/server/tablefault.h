// How the game-server data loads report a table they cannot accept: the assertion line, then
// the end of the process with a failure code, so that a supervisor sees the load failed.
#pragma once

namespace TableFault {

// The assertion line "text[n]", then the fatal exit.
[[noreturn]] void Fatal(const char* text, int n);
// The assertion line "text[a/b]", then the fatal exit.
[[noreturn]] void Fatal(const char* text, int a, int b);
// The assertion line "text[detail]", then the fatal exit.
[[noreturn]] void Fatal(const char* text, const char* detail);

// 1 when the condition failed, after writing the assertion line "text[detail]"; else 0.
int Check(bool condition, const char* text, const char* detail);

}  // namespace TableFault
