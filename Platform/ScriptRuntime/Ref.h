#pragma once

#include <cstddef>
#include <iosfwd> // declares std::allocator, which the specialisations below need, without the rest of <memory>
#include <type_traits>
#include <utility>

// Ref<T>: a script reference whose member access checks for null. A null access raises
// System.NullReferenceException, which the engine catches at each script call it makes (the call fails and is
// logged, the frame goes on), where a plain T* would take the whole player down.
//
// It is one pointer and trivially copyable: in scanned memory (script objects, the stack, coroutine frames) the
// collector sees it as it sees a T*, a registered field of type Ref<T> has the metadata of a T* field (so it is
// serialized, remapped and scanned for liveness like one), and parameters and results of type Ref<T> are passed
// as plain pointers.
//
// The rules of the collector apply to it as to a raw pointer: memory the collector does not scan (the C heap,
// engine objects, `thread_local` variables, standard containers) must never be the only holder of a script
// object. Hold objects there through a StrongRef (GCHandle.h); inside script objects and on the stack, collect
// them in script arrays or a ScannedVector (CollectorAllocator.h). A standard container of Ref<T> does not
// compile for that reason.

namespace ScriptRuntime
{

namespace Detail
{
[[noreturn, gnu::cold]] void RaiseNullDereference();
template <class>
inline constexpr bool kNeverInstantiated = false;
}

template <class T>
class Ref
{
public:
    using Element = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : m_Pointer(pointer) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : m_Pointer(other.Get())
    {
    }

    // The pointer, unchecked: for comparisons and for passing the reference on.
    T* Get() const { return m_Pointer; }
    operator T*() const { return m_Pointer; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

private:
    T* Checked() const
    {
        if (__builtin_expect(m_Pointer == nullptr, 0))
            Detail::RaiseNullDereference();
        return m_Pointer;
    }

    T* m_Pointer = nullptr;
};

static_assert(sizeof(Ref<int>) == sizeof(int*) && std::is_trivially_copyable_v<Ref<int>> &&
                  std::is_standard_layout_v<Ref<int>>,
              "a Ref must be passed and stored exactly as a pointer");

}

// Standard containers allocate from the C heap, which the collector does not scan: a container of script
// references would let the collector free the objects it holds. These specialisations make every use of one a
// compile error that names the fix; they are never instantiated otherwise.
namespace std
{
template <class T>
class allocator<ScriptRuntime::Ref<T>>
{
    static_assert(ScriptRuntime::Detail::kNeverInstantiated<T>,
                  "standard containers are not scanned by the collector: hold script references in a script array "
                  "or a ScriptRuntime::ScannedVector");
};
template <class K, class T>
class allocator<pair<const K, ScriptRuntime::Ref<T>>>
{
    static_assert(ScriptRuntime::Detail::kNeverInstantiated<T>,
                  "standard containers are not scanned by the collector: hold script references in a script "
                  "dictionary");
};
template <class T, class V>
class allocator<pair<const ScriptRuntime::Ref<T>, V>>
{
    static_assert(ScriptRuntime::Detail::kNeverInstantiated<T>,
                  "standard containers are not scanned by the collector: hold script references in a script "
                  "dictionary");
};
}
