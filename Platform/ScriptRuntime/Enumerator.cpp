/*
 * Runs script enumerators written as C++ coroutines. Calling one allocates its frame in collector
 * memory and wraps the frame's address in a CoroutineEnumerator; the body does not start until the
 * first MoveNext. MoveNext resumes the body, then checks the promise for an exception, the end or
 * a yielded value, in that order. Finish destroys the frame.
 */
#include "Platform/ScriptRuntime/Enumerator.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

namespace ScriptRuntime
{

namespace
{
using Handle = std::coroutine_handle<Enumerator::promise_type>;
}

void* Enumerator::promise_type::operator new(size_t size)
{
    // Scanned collector memory: the frame's locals may be the only holders of script objects.
    return AllocateMemory(size, false);
}

void Enumerator::promise_type::operator delete(void* frame) noexcept
{
    // Destroyed only by Finish, which has dropped the enumerator's link first: nothing refers to it any more.
    FreeMemory(frame);
}

Enumerator Enumerator::promise_type::get_return_object()
{
    return Enumerator(New<CoroutineEnumerator>(Handle::from_promise(*this).address()));
}

System::Collections::IEnumerator* Enumerator::GetEnumerator() const
{
    return m_Object;
}

Class* ScriptClassOf(Enumerator*)
{
    return System::Collections::IEnumerator::GetScriptClass();
}

bool CoroutineEnumerator::MoveNext()
{
    if (!m_Frame)
        return false;
    // Reached when the body calls MoveNext on its own enumerator; resuming a coroutine that is not
    // suspended is undefined.
    if (m_Running)
        RaiseInvalidOperationException("The enumerator is already running.");
    Handle handle = Handle::from_address(m_Frame);
    Enumerator::promise_type& promise = handle.promise();
    // A frame the body pushed (SCRIPT_FRAME) stays behind when it suspends: the caller's top is put back.
    FrameRecord* const callerTop = Detail::t_TopFrame;
    {
        ScopedFrame frame(promise.location);
        m_Running = true;
        handle.resume();
        m_Running = false;
    }
    Detail::t_TopFrame = callerTop;
    // A body that throws also stops at its final suspend point, so testing done first would lose
    // the exception.
    if (promise.error)
    {
        // The promise lives in the frame that Finish destroys, so the exception is copied out
        // first.
        std::exception_ptr error = promise.error;
        Finish();
        std::rethrow_exception(error);
    }
    if (handle.done())
    {
        Finish();
        return false;
    }
    m_Current = promise.current;
    return true;
}

void CoroutineEnumerator::Reset()
{
    RaiseNotSupportedException();
}

void CoroutineEnumerator::Dispose()
{
    // A body that disposes its own enumerator is left running: a frame may be destroyed only while
    // suspended.
    if (m_Frame && !m_Running)
        Finish();
}

void CoroutineEnumerator::FinalizeOverride()
{
    Dispose();
}

void CoroutineEnumerator::Finish()
{
    // Unlinked before destroy, so a local's destructor that calls back into the enumerator finds
    // no frame and cannot destroy it twice.
    void* frame = m_Frame;
    m_Frame = nullptr;
    m_Current = nullptr;
    if (frame)
    {
        Handle::from_address(frame).destroy();
        // Nothing is left for the finaliser to end.
        SuppressFinalize(this);
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(ScriptRuntime::CoroutineEnumerator, System::Object, "ScriptRuntime", "CoroutineEnumerator",
                          ScriptRuntime::GetCorlibImage, kTypePublic | kTypeSealed)
{
    using ScriptRuntime::CoroutineEnumerator;
    builder.Implements<System::Collections::IEnumerator>();
    builder.Implements<System::IDisposable>();
    builder.Field<&CoroutineEnumerator::m_Frame>("frame", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&CoroutineEnumerator::m_Current>("current", kFieldPrivate);
    builder.Method<&CoroutineEnumerator::MoveNext>("MoveNext");
    builder.Method<&CoroutineEnumerator::get_Current>("get_Current");
    builder.Method<&CoroutineEnumerator::Reset>("Reset");
    builder.Method<&CoroutineEnumerator::Dispose>("Dispose");
    // Through this slot an enumerator abandoned halfway still has its body's locals destructed.
    builder.Override<&CoroutineEnumerator::FinalizeOverride>("Finalize", kMethodFamily);
}
