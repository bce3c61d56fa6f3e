#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

// Every object of the Metal layer is reference counted: it starts with one reference, which its creator owns.
// Command buffers hold a reference to everything they use until the GPU is done with it, so a caller may release
// a buffer or texture right after encoding a draw that reads it.
class MetalObject
{
public:
    MetalObject() = default;
    MetalObject(const MetalObject&) = delete;
    MetalObject& operator=(const MetalObject&) = delete;

    void Retain() { m_References.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    int GetReferenceCount() const { return m_References.load(std::memory_order_relaxed); }

protected:
    virtual ~MetalObject() = default;

private:
    std::atomic<int32_t> m_References{1};
};

// A strong reference; `Adopt` takes over the creator's reference instead of adding one.
template <class T> class MetalRef
{
public:
    MetalRef() = default;
    MetalRef(T* object) : m_Object(object)
    {
        if (m_Object)
            m_Object->Retain();
    }
    MetalRef(const MetalRef& other) : MetalRef(other.m_Object) {}
    MetalRef(MetalRef&& other) noexcept : m_Object(std::exchange(other.m_Object, nullptr)) {}
    ~MetalRef()
    {
        if (m_Object)
            m_Object->Release();
    }
    MetalRef& operator=(MetalRef other) noexcept
    {
        std::swap(m_Object, other.m_Object);
        return *this;
    }
    static MetalRef Adopt(T* object)
    {
        MetalRef ref;
        ref.m_Object = object;
        return ref;
    }
    T* Detach() { return std::exchange(m_Object, nullptr); }

    T* Get() const { return m_Object; }
    T* operator->() const { return m_Object; }
    T& operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    bool operator==(const MetalRef& other) const { return m_Object == other.m_Object; }

private:
    T* m_Object = nullptr;
};
