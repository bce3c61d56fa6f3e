#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

#include <cstddef>
#include <string>

// Start-up, threads, collection and finalisation of the script runtime.

namespace ScriptRuntime
{

// Starts the collector for several threads, attaches the calling thread as the main thread and registers the
// core library. Later calls do nothing, so every test fixture may call it.
void Initialize(const char* rootDomainName = "Orrin Root Domain");
bool IsInitialized();
bool IsMainThread();

struct Domain
{
    const char* name;
};
Domain* GetRootDomain();

void SetCommandLine(int argc, const char* const* argv);
int GetCommandLineCount();
const char* GetCommandLineArgument(int index);
void SetDataDirectory(const char* path);
const std::string& GetDataDirectory();

// Every thread other than the main thread registers with the collector before it touches script objects.
// Attaching an attached thread returns its record again; a thread that ends attached is detached then.
ThreadRecord* AttachCurrentThread();
// Detaches the calling thread; refused (false) for another thread's record and for the main thread.
bool DetachThread(ThreadRecord* thread);
// The calling thread's record; null when it is not attached.
ThreadRecord* GetCurrentThread();
int GetAttachedThreadCount();
// Runs call(argument) with the calling thread left out of the collector's stops, for a thread that waits (an idle
// worker): every stop would otherwise wake it and wait until it is scheduled. call must not touch script objects;
// what the thread's stack held before the call is still seen. A thread that is not attached just calls it.
void CallOutsideCollections(void (*call)(void*), void* argument);

// A full, stop-the-world collection.
void Collect();
// Runs the finalisers of objects found unreachable, on the main thread only (once per frame); returns how many
// ran. Elsewhere it does nothing and returns 0.
int RunPendingFinalizers();
size_t GetHeapSize();
size_t GetCollectionCount();
// Bytes the collector has handed out since the start, never less than before: the difference over some work is
// what it allocated.
size_t GetTotalAllocatedBytes();

// Where the runtime reports problems that have no script caller (a finaliser that throws): installed by the
// engine; without one they go to standard error.
using ErrorReporter = void (*)(const char* message);
void SetErrorReporter(ErrorReporter reporter);
void ReportError(const char* message);

}
