// Allocations that the desktop libraries under Qt keep for the life of the process are not
// the program's leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
