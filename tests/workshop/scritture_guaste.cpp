// The engine's file writes with crash simulation (see crash_files.h), linked
// into this executable in place of the engine's own, as in the lib tests.
#include "tests/platform/table/crash_files.cpp"
