#pragma once

#include "Platform/System/PlatformThread.h"

#include <cstddef>
#include <cstdint>

// The same values the script API exposes; there is no 3.
enum class ThreadPriority : int32_t
{
    Low = 0,
    BelowNormal = 1,
    Normal = 2,
    High = 4,
};

using ThreadID = PlatformThreadID;

ThreadID CurrentThreadID();
// Recorded before main() from the initialising thread; engine start-up records it again.
ThreadID GetMainThreadID();
void SetMainThreadID();
bool CurrentThreadIsMainThread();

// Called at the start and end of every engine thread's body, so the memory manager can give each thread
// its own temporary stack allocator without this layer depending on it. size 0 means the default size.
using ThreadTempAllocatorSetupHook = void (*)(size_t size);
using ThreadTempAllocatorReleaseHook = void (*)();
void SetThreadTempAllocatorHooks(ThreadTempAllocatorSetupHook setup, ThreadTempAllocatorReleaseHook release);

class Thread
{
public:
    using EntryFunction = int32_t (*)(void* userData);

    Thread();
    // Neither joins nor cancels: the owner joins first.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // stackSize 0 is the platform default; the processor hint is stored, not applied, on this platform.
    void Start(EntryFunction entry, void* userData, size_t stackSize = 0, int32_t processor = -1);
    // Waits for the body to end; with signalQuit the body sees IsQuitSignaled() on its next poll.
    void Join(bool signalQuit);

    // Only takes effect on a running thread; the stored value is applied again by the next Start.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }

    bool IsRunning() const;
    bool IsQuitSignaled() const;
    bool IsCurrentThread() const;

    // Not owned; used in the self-join message only.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    // The platform priority the thread had right after creation.
    int32_t GetCreationPriority() const { return m_CreationPriority; }
    int32_t GetProcessor() const { return m_Processor; }
    // The entry's return value, valid after Join.
    int32_t GetResult() const { return m_Result; }

    // The platform priority a ThreadPriority maps to within a policy's range.
    static int PriorityTarget(ThreadPriority priority, int minimum, int maximum, int creationPriority);

private:
    static void* ThreadWrapper(void* argument);
    void UpdatePriority();
    void PublishHandle(PlatformThreadID handle);

    PlatformThreadID m_Thread;
    bool m_HasThread;
    int32_t m_CreationPriority;
    int32_t m_Processor;
    void* m_UserData;
    EntryFunction m_Entry;
    bool m_Running;
    bool m_QuitSignaled;
    ThreadPriority m_Priority;
    const char* m_Name;
    int32_t m_Result;
};
