#pragma once
// Crash simulation for the engine's tests. The test build links its own
// file writes (crash_files.cpp) in place of the engine's file_writes.cpp;
// they behave the same until a test arms one of these.

#include <string>

namespace vorn::crashsim {

// Writes after the n-th from now are dropped while the process goes on, so
// the disk keeps what a process killed there leaves; -1 turns it off.
void dropWritesAfter(long n);
// The process kills itself (SIGKILL) just before its n-th write or rename
// from now (1 = the next one); -1 turns it off. For forked children.
void killAtWrite(long n);
// Just before its n-th write or rename from now, the process writes one
// byte to readyFd and waits for one byte on goFd, then goes on; -1 turns it
// off. Holds a forked child in the middle of a write sequence.
void stallAtWrite(long n, int readyFd, int goFd);
// Writes from the n-th from now on fail (EIO) while the process goes on;
// -1 turns it off.
void failWritesFrom(long n);
// Writes to files whose name contains part fail (EIO) while every other
// file is written; empty turns it off. Not counted as writes.
void failWritesToFiles(const std::string &part);
// The process kills itself right after it removes a file (removeFile)
// whose name contains part: the window after a posting's journal is gone.
// Empty turns it off; not counted as a write.
void killAfterRemoving(const std::string &part);
// Writes and renames since the last dropWritesAfter / killAtWrite / stallAtWrite.
long writeCount();

} // namespace vorn::crashsim
