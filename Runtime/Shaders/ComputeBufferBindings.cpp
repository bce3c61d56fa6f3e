/*
 * Ties each script ComputeBuffer to the engine object behind it. InitBuffer allocates the engine
 * buffer and stores it in the script object's pointer slot, the other calls fetch it again through
 * ComputeBufferOf, and DestroyBuffer deletes it. Scripts reach these functions by the names
 * registered at the bottom.
 */
#include "Runtime/Shaders/ComputeBufferBindings.h"

#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Shaders/ComputeBuffer.h"

// Native side of ComputeBuffer.

namespace
{
// The engine buffer in the script buffer's m_Ptr, its first field after the object header.
ComputeBuffer*& ComputeBufferSlot(ScriptingObjectPtr self)
{
    return *reinterpret_cast<ComputeBuffer**>(reinterpret_cast<char*>(self) + ScriptRuntime::kObjectHeaderSize);
}

void ComputeBuffer_InitBuffer(ScriptingObjectPtr self, int32_t count, int32_t stride, int32_t type)
{
    // The null check has to run before the slot is computed: a null object plus the header size
    // would be a bogus address to write through.
    ComputeBufferSlot(ScriptingNullCheck(self)) = ORRIN_NEW(ComputeBuffer, kMemNewDelete)(count, stride, type);
}

void ComputeBuffer_DestroyBuffer(ScriptingObjectPtr self)
{
    // A null script object or an empty slot makes this a no-op. The label matches the one
    // InitBuffer allocates with.
    if (ComputeBuffer* buffer = ComputeBufferOf(self))
        ORRIN_DELETE(buffer, kMemNewDelete);
}

void ComputeBuffer_InternalSetData(ScriptingObjectPtr self, ScriptingArrayPtr data, int32_t elementSize)
{
    ComputeBuffer* buffer = ComputeBufferOf(self);
    if (!buffer)
        RaiseNullReferenceException("GetRef");
    const int32_t length = data ? ScriptingArrayLength(data) : 0;
    // Widened before multiplying: 100000 elements of 65536 bytes are 6553600000 bytes, too many
    // for 32 bits. A null or empty array becomes a null pointer with zero bytes.
    const int64_t bytes = elementSize > 0 ? int64_t(elementSize) * length : 0;
    buffer->SetData(length > 0 ? ScriptingArrayElementAddress(data, 0, elementSize) : nullptr, size_t(bytes));
}

void ComputeBuffer_CopyCount(ScriptingObjectPtr source, ScriptingObjectPtr destination, int32_t destinationOffset)
{
    ComputeBuffer::CopyCount(ComputeBufferOf(source), ComputeBufferOf(destination), uint32_t(destinationOffset));
}
} // namespace

ComputeBuffer* ComputeBufferOf(ScriptingObjectPtr buffer)
{
    return buffer ? ComputeBufferSlot(buffer) : nullptr;
}

void RegisterComputeBufferBindings()
{
    RegisterInternalCall("OrrinEngine.ComputeBuffer::InitBuffer", &ComputeBuffer_InitBuffer);
    RegisterInternalCall("OrrinEngine.ComputeBuffer::DestroyBuffer", &ComputeBuffer_DestroyBuffer);
    RegisterInternalCall("OrrinEngine.ComputeBuffer::InternalSetData", &ComputeBuffer_InternalSetData);
    RegisterInternalCall("OrrinEngine.ComputeBuffer::CopyCount", &ComputeBuffer_CopyCount);
}
