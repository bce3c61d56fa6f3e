#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

namespace System
{
class Array;
}

namespace OrrinEngine
{

// Flags of a compute buffer's kind.
#define ORRIN_ENUM_ComputeBufferType(ENTRY) \
    ENTRY(Default, 0) \
    ENTRY(Raw, 1) \
    ENTRY(Append, 2) \
    ENTRY(Counter, 4) \
    ENTRY(DrawIndirect, 256)
enum class ComputeBufferType : int32_t
{
    ORRIN_ENUM_ComputeBufferType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ComputeBufferType);

// OrrinEngine.ComputeBuffer: a disposable handle on an engine compute buffer, held in m_Ptr (null once
// disposed).
class ComputeBuffer : public System::Object, public System::IDisposable
{
    SCRIPT_CLASS(ComputeBuffer)
public:
    ComputeBuffer(int32_t count, int32_t stride, ComputeBufferType type);

    void Dispose();
    void Dispose(bool disposing);
    void Release() { Dispose(); }
    void FinalizeOverride();
    // The element size is the array's element size; a null array raises NullReferenceException.
    void SetData(System::Array* data);
    static void CopyCount(ComputeBuffer* source, ComputeBuffer* destination, int32_t destinationOffset);

    void* m_Ptr = nullptr;
};

}
