/*
 * Keeps callbacks that are to run later, sorted by due time, and runs the due ones when Update is
 * called with a matching mode. Time and frame number come from a replaceable source, and tree
 * nodes from a shared pool. Callbacks may schedule or cancel calls while Update is walking the
 * records; m_NextIterator, which both Update and Remove maintain, keeps that walk valid. Records
 * hold an instance ID instead of a pointer, so a call whose object has gone is dropped, and its
 * user data is still cleaned up.
 */
#include "Runtime/Core/DelayedCallManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Utilities/FixedBlockPool.h"

namespace
{
constexpr int32_t kPoolBubbleSize = 32768;

double ZeroTime()
{
    return 0.0;
}
int ZeroFrame()
{
    return 0;
}
// Stands in until a source is set and again after a null one, so s_TimeSource can be used without
// a null check.
const DelayedCallTimeSource kNoTimeSource = {&ZeroTime, &ZeroFrame};
const DelayedCallTimeSource* s_TimeSource = &kNoTimeSource;

FixedBlockPool* s_NodePool = nullptr;
size_t s_NodeSize = 0;

// A NaN time would break the tree's ordering; such a call can never be due, so it sorts last.
float SanitizeTime(double time)
{
    float t = float(time);
    return std::isnan(t) ? std::numeric_limits<float>::infinity() : t;
}

struct PendingCleanup
{
    DelayedCallManager::CleanupCallback cleanup;
    void* userData;
};

void RunCleanups(const std::vector<PendingCleanup>& cleanups)
{
    for (const PendingCleanup& c : cleanups)
        c.cleanup(c.userData);
}
} // namespace

void SetDelayedCallTimeSource(const DelayedCallTimeSource* source)
{
    s_TimeSource = source != nullptr ? source : &kNoTimeSource;
}

FixedBlockPool* GetDelayedCallPool()
{
    return s_NodePool;
}

void* AllocateDelayedCallNode(size_t size)
{
    // The pool is made for the first size the tree asks for, which is its node size.
    if (s_NodePool == nullptr)
    {
        s_NodeSize = size;
        s_NodePool = OrrinNew<FixedBlockPool>(kMemPoolAlloc, "mempoolalloc", int32_t(size), kPoolBubbleSize,
                                              kMemPoolAlloc);
    }
    // Only blocks of the pool's size come from the pool; other sizes go to the general allocator.
    // FreeDelayedCallNode repeats the same size test, and the two must agree or a block would go
    // back to the wrong allocator.
    void* block = size == s_NodeSize && s_NodePool != nullptr ? s_NodePool->Allocate(uint32_t(size))
                                                               : LabeledMalloc(size, 16, kMemPoolAlloc);
    // A container expects its allocator to throw on failure, not to return null.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void FreeDelayedCallNode(void* node, size_t size)
{
    if (size == s_NodeSize && s_NodePool != nullptr)
        s_NodePool->Deallocate(node);
    else
        LabeledFree(node, kMemPoolAlloc);
}

IMPLEMENT_OBJECT_CLASS(DelayedCallManager)

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_Calls.end()), m_UpdateCounter(0)
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

void DelayedCallManager::ScheduleCall(Callback callback, Object* object, float delay, void* userData,
                                      float repeatRate, CleanupCallback cleanup, int mode)
{
    double now = s_TimeSource->currentTime();
    Record record;
    // A zero delay becomes -1 so that the call is already due: at time 10 it is stored as 9, while
    // a delay of 2 gives 12.
    record.time = SanitizeTime(double(delay == 0.0f ? -1.0f : delay) + now);
    // When waiting for the next frame, a call made in frame 7 gets 8 and cannot run earlier. The
    // -1 stands for no frame limit.
    record.frame = (mode & kWaitForNextFrame) ? s_TimeSource->frameCount() + 1 : -1;
    record.repeatRate = repeatRate;
    record.repeat = repeatRate != 0.0f;
    record.userData = userData;
    record.callback = callback;
    record.cleanup = cleanup;
    record.object = object != nullptr ? object->GetInstanceID() : 0;
    record.mode = mode;
    // Update skips records stamped with its own pass number, so a call scheduled from a callback
    // waits for a later Update even if it is already due.
    record.timestamp = m_UpdateCounter;
    m_Calls.insert(record);
}

// Erasing during a walk has to go through here, or m_NextIterator could be left on an erased
// record. The result is the record after the erased one.
DelayedCallManager::Container::iterator DelayedCallManager::Remove(Container::iterator it)
{
    // A callback may cancel the record the running pass goes on with.
    if (it == m_NextIterator)
        ++m_NextIterator;
    return m_Calls.erase(it);
}

void DelayedCallManager::CancelCalls(Object* object, Callback callback, ShouldCancelCallback predicate,
                                     void* predicateData)
{
    int instanceID = object != nullptr ? object->GetInstanceID() : 0;
    std::vector<PendingCleanup> cleanups;
    for (auto it = m_Calls.begin(); it != m_Calls.end();)
    {
        const Record& r = *it;
        // The predicate is asked only about records whose object and callback already match, and
        // without one all of those are cancelled.
        if (r.object == instanceID && r.callback == callback &&
            (predicate == nullptr || predicate(r.userData, predicateData)))
        {
            if (r.cleanup != nullptr && r.userData != nullptr)
                cleanups.push_back(PendingCleanup{r.cleanup, r.userData});
            it = Remove(it);
        }
        else
            ++it;
    }
    // Clean-ups run after the walk, so one that touches the manager cannot disturb it.
    RunCleanups(cleanups);
}

void DelayedCallManager::CancelCallsOfEither(Object* object, Callback callbackA, Callback callbackB)
{
    int instanceID = object != nullptr ? object->GetInstanceID() : 0;
    std::vector<PendingCleanup> cleanups;
    for (auto it = m_Calls.begin(); it != m_Calls.end();)
    {
        const Record& r = *it;
        if (r.object == instanceID && (r.callback == callbackA || r.callback == callbackB))
        {
            if (r.cleanup != nullptr && r.userData != nullptr)
                cleanups.push_back(PendingCleanup{r.cleanup, r.userData});
            it = Remove(it);
        }
        else
            ++it;
    }
    RunCleanups(cleanups);
}

bool DelayedCallManager::HasCall(Object* object, Callback callback) const
{
    int instanceID = object != nullptr ? object->GetInstanceID() : 0;
    for (const Record& r : m_Calls)
        if (r.object == instanceID && r.callback == callback)
            return true;
    return false;
}

void DelayedCallManager::Update(int modeMask)
{
    double now = s_TimeSource->currentTime();
    int frame = s_TimeSource->frameCount();
    ++m_UpdateCounter;
    float currentTime = float(now);

    Container::iterator it = m_Calls.begin();
    while (it != m_Calls.end())
    {
        // Records are sorted by time, so the first one that is not due ends the pass.
        if (!(it->time <= currentTime))
            break;
        // Fixed before any callback runs, because the current record may be erased by then.
        m_NextIterator = std::next(it);
        const Record& r = *it;
        if ((r.mode & modeMask) != 0 && r.timestamp != m_UpdateCounter && r.frame <= frame)
        {
            // A copy is needed because Remove destroys the record that r refers to, while the
            // callback and clean-up still use its values.
            Record record = r;
            Object* object = FindLoadedObject(record.object);
            if (object != nullptr && record.repeat)
            {
                Record next = record;
                // Counted from the planned time and not from now, so late passes do not shift the
                // rhythm: time 5 with rate 2 gives 7 even when the pass runs at 10.
                next.time = SanitizeTime(double(record.time) + double(record.repeatRate));
                if (record.mode & kWaitForNextFrame)
                    next.frame = frame + 1;
                // The next occurrence is in the container before the callback runs, so a callback
                // that cancels its own call finds and removes it. Clean-up is left out here
                // because that occurrence still uses the same user data.
                m_Calls.insert(next);
                Remove(it);
                record.callback(object, record.userData);
            }
            else if (object != nullptr)
            {
                Remove(it);
                record.callback(object, record.userData);
                if (record.cleanup != nullptr && record.userData != nullptr)
                    record.cleanup(record.userData);
            }
            else
            {
                // The object no longer exists, so the callback is skipped, repeating or not, but
                // the user data is still released.
                Remove(it);
                if (record.cleanup != nullptr && record.userData != nullptr)
                    record.cleanup(record.userData);
            }
        }
        it = m_NextIterator;
    }
    m_NextIterator = m_Calls.end();
}

void DelayedCallManager::ClearAll()
{
    // Collected first and run last, so the clean-ups find a manager that is already empty and has
    // a valid m_NextIterator.
    std::vector<PendingCleanup> cleanups;
    for (const Record& r : m_Calls)
        if (r.cleanup != nullptr && r.userData != nullptr)
            cleanups.push_back(PendingCleanup{r.cleanup, r.userData});
    m_Calls.clear();
    m_NextIterator = m_Calls.end();
    RunCleanups(cleanups);
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    Object* manager = GetManagerFromSlot(kDelayedCallManagerSlot);
    if (manager == nullptr || manager->GetClassIDOfInstance() != DelayedCallManager::kClassID)
        return nullptr;
    return static_cast<DelayedCallManager*>(manager);
}

// Needs a manager in the slot; code that may run without one uses GetDelayedCallManagerPtr and
// tests for null.
DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPtr();
}
