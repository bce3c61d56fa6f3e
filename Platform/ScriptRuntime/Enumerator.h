#pragma once

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <coroutine>
#include <exception>
#include "Platform/ScriptRuntime/SourceLocation.h"

// Script enumerators written as C++20 coroutines:
//
//   ScriptRuntime::Enumerator Player::Blink(int32_t times)
//   {
//       for (int32_t i = 0; i < times; ++i)
//           co_yield ScriptRuntime::New<OrrinEngine::WaitForSeconds>(0.5f);
//   }
//
// The call returns a script object implementing IEnumerator and IDisposable; each MoveNext runs the body to its
// next co_yield. The coroutine frame lives in collector memory, so the references held by its locals are seen.
// MoveNext pushes the body's frame on the script stack; a SCRIPT_FRAME in the body is allowed but adds nothing.

namespace ScriptRuntime
{

class CoroutineEnumerator;

class Enumerator
{
public:
    struct promise_type
    {
        promise_type(SourceLocation location = SourceLocation::current()) : location(location) {}
        static void* operator new(size_t size);
        static void operator delete(void* frame) noexcept;

        Enumerator get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(System::Object* value) noexcept
        {
            current = value;
            return {};
        }
        template <class T>
        std::suspend_always yield_value(T* value) noexcept
        {
            current = reinterpret_cast<System::Object*>(value);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) noexcept
        {
            current = nullptr;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        System::Object* current = nullptr;
        std::exception_ptr error;
        SourceLocation location;
    };

    System::Object* GetObject() const { return reinterpret_cast<System::Object*>(m_Object); }
    System::Collections::IEnumerator* GetEnumerator() const;
    operator System::Object*() const { return GetObject(); }
    operator System::Collections::IEnumerator*() const { return GetEnumerator(); }

private:
    explicit Enumerator(CoroutineEnumerator* object) : m_Object(object) {}
    CoroutineEnumerator* m_Object;
};

// Methods returning Enumerator have the script return type IEnumerator.
Class* ScriptClassOf(Enumerator*);
inline System::Object* ScriptObjectOf(const Enumerator& enumerator)
{
    return enumerator.GetObject();
}

class CoroutineEnumerator : public System::Object, public System::Collections::IEnumerator, public System::IDisposable
{
    SCRIPT_CLASS(CoroutineEnumerator)
public:
    explicit CoroutineEnumerator(void* frame) : m_Frame(frame) {}

    // Runs the body to its next co_yield; false once it has finished. An exception from the body propagates
    // and ends the enumerator.
    bool MoveNext();
    System::Object* get_Current() { return m_Current; }
    void Reset();
    // Ends the body early, running the destructors of its locals.
    void Dispose();
    void FinalizeOverride();

private:
    void Finish();

    void* m_Frame;
    System::Object* m_Current;
    bool m_Running;
};

}
