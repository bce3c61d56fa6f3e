#pragma once

#include "Platform/ScriptRuntime/ScriptRuntimeFwd.h"

// Strong, pinned garbage-collector handles: the only way memory that the collector does not scan (engine
// objects, the C heap, C++ exception objects) may keep a script object alive. Handles are 32-bit indices into
// a table that the collector scans; 0 is no handle. The collector never moves objects, so every handle pins.

namespace ScriptRuntime
{

GCHandle GCHandleNew(System::Object* object);
void GCHandleFree(GCHandle handle);
System::Object* GCHandleGetTarget(GCHandle handle);
int GCHandleCount();

// Owns one handle; copies make handles of their own.
template <class T>
class StrongRef
{
public:
    StrongRef() = default;
    explicit StrongRef(T* object) : m_Handle(object ? GCHandleNew(reinterpret_cast<System::Object*>(object)) : 0) {}
    StrongRef(const StrongRef& other) : StrongRef(other.Get()) {}
    StrongRef(StrongRef&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = 0; }
    StrongRef& operator=(const StrongRef& other)
    {
        if (this != &other)
            Reset(other.Get());
        return *this;
    }
    StrongRef& operator=(StrongRef&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_Handle = other.m_Handle;
            other.m_Handle = 0;
        }
        return *this;
    }
    ~StrongRef() { Reset(); }

    void Reset(T* object = nullptr)
    {
        GCHandle old = m_Handle;
        m_Handle = object ? GCHandleNew(reinterpret_cast<System::Object*>(object)) : 0;
        if (old)
            GCHandleFree(old);
    }
    T* Get() const { return m_Handle ? reinterpret_cast<T*>(GCHandleGetTarget(m_Handle)) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return m_Handle != 0; }
    GCHandle GetHandle() const { return m_Handle; }

private:
    GCHandle m_Handle = 0;
};

}
