#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace OrrinEngine
{

// OrrinEngine.MaterialPropertyBlock: a handle on a native block of per-draw property overrides, which is
// shared by reference count; the handle gives up its reference when it is finalised.
class MaterialPropertyBlock : public System::Object
{
    SCRIPT_CLASS(MaterialPropertyBlock)
public:
    MaterialPropertyBlock() {}

    // Releases one reference of the native block; m_Ptr is left as it is.
    void DestroyBlock();
    void FinalizeOverride();

    void* m_Ptr = nullptr;
};

}
