#include "Platform/ScriptRuntime/Heap.h"

#include "Platform/ScriptRuntime/CollectorPrivate.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ThreadPrivate.h"

#include <gc/gc_inline.h>

#include <atomic>
#include <cstring>
#include <string>

namespace ScriptRuntime
{

namespace Detail
{
constinit thread_local Class* t_ConstructingClass = nullptr;

void RefuseObjectOutsideRuntime()
{
    RaiseInvalidOperationException("A script object can only be made through the script runtime (ScriptRuntime::New "
                                   "or a registered constructor).");
}

void RaiseNullDereference()
{
    RaiseNullReferenceException();
}
}

namespace
{

[[noreturn]] void RaiseOutOfMemory()
{
    Throw(New<System::OutOfMemoryException>());
}

// Small scanned objects come from the thread's own free lists, refilled a block at a time, without a lock. The
// lists live in the thread's record, which the collector scans; scanned objects are traced through their link
// words, so every object on a list stays marked and is never handed out twice. Pointer-free objects take the
// collector's allocator: a private list of them would not be traced past its head.
[[gnu::noinline]] void* RefillAndPop(ThreadRecord* thread, size_t granules)
{
    void** list = &thread->freeLists[granules];
    GC_generic_malloc_many(GC_RAW_BYTES_FROM_INDEX(granules), int(Detail::ScannedKind()), list);
    void* result = *list;
    if (!result)
        return nullptr;
    __atomic_store_n(list, *static_cast<void**>(result), __ATOMIC_RELAXED);
    *static_cast<void**>(result) = nullptr; // the collector hands the objects out cleared but for the link
    return result;
}

// The head of the thread's list for that size, its link word still set; null when the list is empty.
inline void* TryPop(ThreadRecord* thread, size_t granules)
{
    void** list = &thread->freeLists[granules];
    void* result = *list;
    if (__builtin_expect(result != nullptr, 1))
    {
        void* next = *static_cast<void**>(result);
        // Stored atomically, as the collector does for its own lists: markers read the heads of stopped threads.
        __atomic_store_n(list, next, __ATOMIC_RELAXED);
        __builtin_prefetch(next, 1);
    }
    return result;
}

inline void* PopScanned(ThreadRecord* thread, size_t granules)
{
    void* result = TryPop(thread, granules);
    if (__builtin_expect(!result, 0))
        return RefillAndPop(thread, granules);
    *static_cast<void**>(result) = nullptr;
    return result;
}

void* AllocateGranules(size_t granules, size_t bytes, bool pointerFree)
{
    if (pointerFree)
    {
        void* result = GC_malloc_atomic(bytes);
        if (result)
            std::memset(result, 0, bytes); // atomic memory is not cleared by the collector
        return result;
    }
    ThreadRecord* thread = Detail::t_Thread;
    if (__builtin_expect(!thread, 0))
    {
        // A thread that allocates is attached on the spot, so its stack is scanned from now on.
        thread = AttachCurrentThread();
        if (!thread)
            return GC_malloc(bytes);
    }
    if (granules >= GC_TINY_FREELISTS)
        return GC_malloc(bytes);
    void* result = PopScanned(thread, granules);
    return result ? result : GC_malloc(bytes);
}

void GC_CALLBACK FinalizeObject(void* object, void*)
{
    auto* self = static_cast<System::Object*>(object);
    try
    {
        CallSlot<void>(self, kSlotFinalize);
    }
    catch (...)
    {
        std::string text = "An exception was thrown by the finaliser of an object of class '";
        text += GetClassFullName(self->GetClass());
        text += "'";
        try
        {
            if (System::Exception* exception = CurrentExceptionAsScriptException())
                text += ": " + ToUtf8(exception->get_Message());
        }
        catch (...)
        {
        }
        ReportError(text.c_str());
    }
}

}

void* AllocateMemory(size_t bytes, bool pointerFree)
{
    Detail::EnsureCollector();
    if (bytes == 0)
        bytes = 1;
    const size_t granules = (bytes + 1 + GC_GRANULE_BYTES - 1) / GC_GRANULE_BYTES;
    void* memory = AllocateGranules(granules, bytes, pointerFree);
    if (!memory)
        RaiseOutOfMemory();
    return memory;
}

void FreeMemory(void* memory)
{
    GC_FREE(memory);
}

void SuppressFinalize(System::Object* object)
{
    if (object && object->GetClass()->finalizer)
        GC_register_finalizer_no_order(object, nullptr, nullptr, nullptr, nullptr);
}

namespace
{
[[gnu::noinline]] System::Object* AllocateObjectChecked(Class* klass)
{
    if (!klass)
        RaiseArgumentNullException("class");
    Detail::EnsureCollector();
    klass->EnsureReady();
    if (klass->IsInterface() || klass->IsAbstract() || klass->IsArray() || (klass->traits & kClassString) ||
        klass->IsGenericDefinition())
    {
        std::string message = std::string("Cannot create an instance of the class '") + GetClassFullName(klass) + "'.";
        RaiseByName(GetCorlibImage(), "System", "MissingMethodException", message.c_str());
    }
    const size_t bytes = size_t(klass->instanceSize);
    // Tiny pointer-free objects (boxed numbers) take the fast scanned lists: scanning their few bytes costs less
    // than the collector's general allocator, and they live briefly.
    const bool pointerFree = klass->IsPointerFree() && klass->allocationGranules > 2;
    void* memory = AllocateGranules(size_t(klass->allocationGranules), bytes, pointerFree);
    if (!memory)
        RaiseOutOfMemory();
    *static_cast<Class**>(memory) = klass;
    if (klass->finalizer)
        GC_register_finalizer_no_order(memory, &FinalizeObject, nullptr, nullptr, nullptr);
    return static_cast<System::Object*>(memory);
}
}

System::Object* AllocateObject(Class* klass)
{
    // The common case: a ready class whose instances need nothing but memory, on an attached thread with objects
    // left on its list. A pop and the class word.
    ThreadRecord* thread = Detail::t_Thread;
    if (__builtin_expect(klass && thread, 1))
    {
        // Non-zero only once the class is ready.
        if (const int32_t granules = klass->fastAllocationGranules.load(std::memory_order_acquire))
        {
            if (void* result = TryPop(thread, size_t(granules)); __builtin_expect(result != nullptr, 1))
            {
                *static_cast<Class**>(result) = klass; // replaces the link; the rest came cleared
                return static_cast<System::Object*>(result);
            }
        }
    }
    return AllocateObjectChecked(klass);
}

System::Object* Box(Class* valueClass, const void* value)
{
    if (!valueClass || !valueClass->IsValueType())
        RaiseArgumentException("Only value types can be boxed.");
    System::Object* boxed = AllocateObject(valueClass);
    if (value && valueClass->valueSize > 0)
        std::memcpy(reinterpret_cast<char*>(boxed) + kObjectHeaderSize, value, size_t(valueClass->valueSize));
    return boxed;
}

void* UnboxAddress(System::Object* boxed, Class* valueClass)
{
    if (!boxed || !valueClass)
        return nullptr;
    Class* klass = boxed->GetClass();
    // An enum unboxes as its underlying type and the other way round.
    Class* a = klass->IsEnum() ? klass->elementClass : klass;
    Class* b = valueClass->IsEnum() ? valueClass->elementClass : valueClass;
    if (klass != valueClass && a != b)
        return nullptr;
    if (!klass->IsValueType())
        return nullptr;
    return reinterpret_cast<char*>(boxed) + kObjectHeaderSize;
}

void* UnboxOrThrow(System::Object* boxed, Class* valueClass)
{
    if (!boxed)
        RaiseNullReferenceException();
    void* address = UnboxAddress(boxed, valueClass);
    if (!address)
        RaiseInvalidCastException();
    return address;
}

bool IsInstanceOf(System::Object* object, Class* klass)
{
    return object && IsAssignableFrom(klass, object->GetClass());
}

System::Object* CastOrThrow(System::Object* object, Class* klass)
{
    if (object && !IsAssignableFrom(klass, object->GetClass()))
    {
        std::string message = std::string("Specified cast is not valid: an object of class '") +
                              GetClassFullName(object->GetClass()) + "' is not a '" + GetClassFullName(klass) + "'.";
        RaiseInvalidCastException(message.c_str());
    }
    return object;
}

}
