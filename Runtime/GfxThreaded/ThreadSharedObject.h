#pragma once

#include <atomic>
#include <cstdint>

// A reference-counted object handed from the main thread to the render worker: it starts with one reference,
// a new holder adds one, and the last Release deletes it on whichever thread drops it.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

protected:
    virtual ~ThreadSharedObject() = default;

private:
    std::atomic<int32_t> m_RefCount{1};
};
