#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "Runtime/Core/GameManager.h"

class FixedBlockPool;

// Mode bits of a delayed call: the passes of the player loop that may run it.
enum DelayedCallMode : int32_t
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    // Not a pass: the call may not run before the frame after it was scheduled or last repeated.
    kWaitForNextFrame = 8,
    kAfterLoadingCompleted = 16,
    kEndOfFrame = 32,
};

// The clock the manager schedules against: the time manager's active time and frame count. The time
// manager installs its own; until then the time and the frame count are 0.
struct DelayedCallTimeSource
{
    double (*currentTime)();
    int (*frameCount)();
};
void SetDelayedCallTimeSource(const DelayedCallTimeSource* source);

// Tree nodes of the call records come from one pool shared by every manager, sized from the real node.
FixedBlockPool* GetDelayedCallPool();
void* AllocateDelayedCallNode(size_t size);
void FreeDelayedCallNode(void* node, size_t size);

template <class T>
class DelayedCallNodeAllocator
{
public:
    using value_type = T;
    DelayedCallNodeAllocator() noexcept = default;
    template <class U>
    DelayedCallNodeAllocator(const DelayedCallNodeAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n) { return static_cast<T*>(AllocateDelayedCallNode(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { FreeDelayedCallNode(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const DelayedCallNodeAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Runs callbacks bound to an object at a later time, frame or point of the frame.
class DelayedCallManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98)

    using Callback = void (*)(Object* object, void* userData);
    using CleanupCallback = void (*)(void* userData);
    using ShouldCancelCallback = bool (*)(void* userData, void* predicateData);

    struct Record
    {
        float time;
        int32_t frame;
        float repeatRate;
        bool repeat;
        void* userData;
        Callback callback;
        CleanupCallback cleanup;
        int32_t object;
        int32_t mode;
        int32_t timestamp;
    };

    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    void ScheduleCall(Callback callback, Object* object, float delay, void* userData = nullptr,
                      float repeatRate = 0.0f, CleanupCallback cleanup = nullptr,
                      int mode = kRunFixedFrameRate | kRunDynamicFrameRate);
    void CancelCalls(Object* object, Callback callback, ShouldCancelCallback predicate = nullptr,
                     void* predicateData = nullptr);
    void CancelCallsOfEither(Object* object, Callback callbackA, Callback callbackB);
    // One pass: runs the due calls whose mode shares a bit with the mask.
    virtual void Update(int modeMask);
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }
    bool HasCall(Object* object, Callback callback) const;
    int GetUpdateCounter() const { return m_UpdateCounter; }

private:
    struct EarlierTime
    {
        bool operator()(const Record& a, const Record& b) const { return a.time < b.time; }
    };
    using Container = std::multiset<Record, EarlierTime, DelayedCallNodeAllocator<Record>>;

    Container::iterator Remove(Container::iterator it);

    Container m_Calls;
    Container::iterator m_NextIterator;
    int32_t m_UpdateCounter;
};

// Null while manager slot 8 is empty.
DelayedCallManager* GetDelayedCallManagerPtr();
DelayedCallManager& GetDelayedCallManager();
