#pragma once
// Crash simulation for the engine's tests. The test build links its own
// file writes (crash_files.cpp) in place of the engine's file_writes.cpp;
// they behave the same until a test arms one of these.

namespace vorn::crashsim {

// Writes after the n-th from now are dropped while the process goes on, so
// the disk keeps what a process killed there leaves; -1 turns it off.
void dropWritesAfter(long n);
// The process kills itself (SIGKILL) just before its n-th write or rename
// from now (1 = the next one); -1 turns it off. For forked children.
void killAtWrite(long n);
// Writes and renames since the last dropWritesAfter / killAtWrite.
long writeCount();

} // namespace vorn::crashsim
