#include "Platform/ScriptRuntime/GCHandle.h"

#include "Platform/ScriptRuntime/CollectorPrivate.h"

#include <atomic>
#include <mutex>
#include <new>

namespace ScriptRuntime
{

namespace
{
// Handle h is slot h - 1. Chunks are allocated uncollectable (scanned, never freed) and never move, so
// reading a target needs no lock. A free slot holds the next free handle as an odd number, which is never a
// heap pointer.
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kChunkCount = 1u << 14; // room for 64M handles

struct HandleTable
{
    std::mutex mutex;
    std::atomic<void**> chunks[kChunkCount] = {};
    uint32_t used = 0;     // slots handed out at least once
    uint32_t freeHead = 0; // handle of the first free slot, 0 when none
    int live = 0;
};

HandleTable& Table()
{
    static HandleTable* s_Table = new HandleTable;
    return *s_Table;
}

inline void** SlotOf(HandleTable& table, GCHandle handle)
{
    const uint32_t index = handle - 1;
    void** chunk = table.chunks[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk ? &chunk[index & (kChunkSize - 1)] : nullptr;
}
}

GCHandle GCHandleNew(System::Object* object)
{
    Detail::EnsureCollector();
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    GCHandle handle;
    if (table.freeHead)
    {
        handle = table.freeHead;
        void** slot = SlotOf(table, handle);
        table.freeHead = uint32_t(reinterpret_cast<uintptr_t>(*slot) >> 1);
        __atomic_store_n(slot, static_cast<void*>(object), __ATOMIC_RELEASE);
    }
    else
    {
        const uint32_t index = table.used;
        if ((index >> kChunkBits) >= kChunkCount)
            throw std::bad_alloc();
        std::atomic<void**>& chunkSlot = table.chunks[index >> kChunkBits];
        void** chunk = chunkSlot.load(std::memory_order_relaxed);
        if (!chunk)
        {
            chunk = static_cast<void**>(GC_MALLOC_UNCOLLECTABLE(sizeof(void*) * kChunkSize));
            if (!chunk)
                throw std::bad_alloc();
            chunkSlot.store(chunk, std::memory_order_release);
        }
        __atomic_store_n(&chunk[index & (kChunkSize - 1)], static_cast<void*>(object), __ATOMIC_RELEASE);
        ++table.used;
        handle = index + 1;
    }
    ++table.live;
    return handle;
}

void GCHandleFree(GCHandle handle)
{
    if (!handle)
        return;
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle > table.used)
        return;
    void** slot = SlotOf(table, handle);
    if (!slot || (reinterpret_cast<uintptr_t>(*slot) & 1))
        return; // already free
    __atomic_store_n(slot, reinterpret_cast<void*>((uintptr_t(table.freeHead) << 1) | 1), __ATOMIC_RELEASE);
    table.freeHead = handle;
    --table.live;
}

System::Object* GCHandleGetTarget(GCHandle handle)
{
    if (!handle)
        return nullptr;
    HandleTable& table = Table();
    void** slot = SlotOf(table, handle);
    if (!slot)
        return nullptr;
    void* target = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (reinterpret_cast<uintptr_t>(target) & 1)
        return nullptr;
    return static_cast<System::Object*>(target);
}

int GCHandleCount()
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.live;
}

}
