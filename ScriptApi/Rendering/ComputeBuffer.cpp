/*
 * Gives scripts a graphics buffer by forwarding its operations to native calls named by their
 * script signature. The constructor hands the new object to the engine, and release goes through
 * Dispose(bool) whether a script disposes the buffer or the finaliser runs. The steps share m_Ptr,
 * which starts null and is cleared after release.
 */
#include "ScriptApi/Rendering/ComputeBuffer.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/OrrinEngineImage.h"

// The compiler cannot compare FunctionType with the signature text, so the two have to be changed
// together.
#define COMPUTE_BUFFER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.ComputeBuffer::" Name)

namespace OrrinEngine
{

ComputeBuffer::ComputeBuffer(int32_t count, int32_t stride, ComputeBufferType type)
{
    COMPUTE_BUFFER_CALL(void (*)(ComputeBuffer*, int32_t, int32_t, int32_t),
                        "InitBuffer(OrrinEngine.ComputeBuffer,System.Int32,System.Int32,OrrinEngine.ComputeBufferType)")(
        this, count, stride, int32_t(type));
}

void ComputeBuffer::Dispose()
{
    // Release comes first: if it raises, finalisation is not suppressed and the finaliser can
    // still try.
    Dispose(true);
    ScriptRuntime::SuppressFinalize(this);
}

void ComputeBuffer::Dispose(bool)
{
    COMPUTE_BUFFER_CALL(void (*)(ComputeBuffer*), "DestroyBuffer(OrrinEngine.ComputeBuffer)")(this);
    // Cleared only after the call, which receives just this object and so needs the handle still
    // in m_Ptr.
    m_Ptr = nullptr;
}

void ComputeBuffer::FinalizeOverride()
{
    // The base finaliser does nothing, so a failed release leaves nothing else to run.
    Dispose(false);
}

void ComputeBuffer::SetData(System::Array* data)
{
    // Checked here because GetElementSize is called on the array before the native call is
    // entered.
    if (data == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    COMPUTE_BUFFER_CALL(void (*)(ComputeBuffer*, System::Array*, int32_t), "InternalSetData(System.Array,System.Int32)")(
        this, data, data->GetElementSize());
}

void ComputeBuffer::CopyCount(ComputeBuffer* source, ComputeBuffer* destination, int32_t destinationOffset)
{
    COMPUTE_BUFFER_CALL(void (*)(ComputeBuffer*, ComputeBuffer*, int32_t),
                        "CopyCount(OrrinEngine.ComputeBuffer,OrrinEngine.ComputeBuffer,System.Int32)")(
        source, destination, destinationOffset);
}

}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, ComputeBufferType, "OrrinEngine", "ComputeBufferType", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_ComputeBufferType)

SCRIPT_DEFINE_CLASS(OrrinEngine::ComputeBuffer, System::Object, "OrrinEngine", "ComputeBuffer", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::ComputeBuffer;
    builder.Implements<System::IDisposable>();
    builder.Field<&ComputeBuffer::m_Ptr>("m_Ptr", ScriptRuntime::kFieldPrivate);
    builder.Constructor<int32_t, int32_t, OrrinEngine::ComputeBufferType>();
    // The casts pick one of the two Dispose overloads; a bare member pointer would be ambiguous.
    builder.Method<static_cast<void (ComputeBuffer::*)()>(&ComputeBuffer::Dispose)>("Dispose");
    builder.Method<static_cast<void (ComputeBuffer::*)(bool)>(&ComputeBuffer::Dispose)>("Dispose");
    builder.Method<&ComputeBuffer::Release>("Release");
    builder.Override<&ComputeBuffer::FinalizeOverride>("Finalize", ScriptRuntime::kMethodFamily);
    builder.Method<&ComputeBuffer::SetData>("SetData");
    builder.Method<&ComputeBuffer::CopyCount>("CopyCount");
}
