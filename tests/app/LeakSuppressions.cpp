// The run draws labels, and fontconfig keeps its parsed configuration for the life of the
// process on purpose; the leak checker of the sanitizer build would report it at exit. Only
// that library is excused: a leak of ours still fails the run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
