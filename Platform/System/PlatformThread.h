#pragma once

#include <cstddef>
#include <cstdint>

// POSIX threads by meaning: create, join, self and scheduling. Calls that can fail return 0 or the
// platform error code.

// A pthread_t value; pointer-sized on this platform.
using PlatformThreadID = uintptr_t;
using PlatformThreadEntry = void* (*)(void* argument);

// stackSize 0 selects the platform default.
int PlatformThreadCreate(PlatformThreadID* outThread, size_t stackSize, PlatformThreadEntry entry, void* argument);
int PlatformThreadJoin(PlatformThreadID thread, void** outExitValue);
// Lets the platform release the thread when it ends, without a join.
int PlatformThreadDetach(PlatformThreadID thread);
[[noreturn]] void PlatformThreadExit(void* exitValue);

PlatformThreadID PlatformThreadSelf();
bool PlatformThreadEqual(PlatformThreadID a, PlatformThreadID b);
// The kernel's number of the calling thread, unique among the live threads of the system.
int PlatformThreadSystemId();
// True on the process's initial thread (also in a forked child, whose initial thread is the forking one).
bool PlatformThreadIsProcessInitial();

int PlatformThreadGetSchedule(PlatformThreadID thread, int* outPolicy, int* outPriority);
int PlatformThreadSetSchedule(PlatformThreadID thread, int policy, int priority);
int PlatformThreadPriorityMin(int policy);
int PlatformThreadPriorityMax(int policy);

// The processors the calling thread may run on (its affinity mask, as `taskset` or a container limits it), or
// those online when the mask cannot be read; at least 1.
int PlatformProcessorCount();
// Physical memory in MiB; 0 when it cannot be read.
int PlatformPhysicalMemoryMB();

// Lets another runnable thread go first; never sleeps for a set time.
void PlatformThreadYield();

// Process-wide memory barrier: when it returns, every thread of the process has passed a full memory barrier,
// so threads that order their own accesses with only a compiler fence can be synchronised with (asymmetric
// fences). Enable it once before relying on it; false when the platform has none.
bool PlatformProcessMemoryBarrierEnable();
// False when no barrier could be made; then nothing may be concluded.
bool PlatformProcessMemoryBarrier();
