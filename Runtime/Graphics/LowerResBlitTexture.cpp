/*
 * Builds the texture by hand in labelled memory; the instance ID is assigned before Reset and
 * AwakeFromLoad run, and a failed allocation returns null early.
 */
#include "Runtime/Graphics/LowerResBlitTexture.h"

#include <new>

LowerResBlitTexture* CreateLowerResBlitTexture(AwakeFromLoadMode mode, MemLabelId label)
{
    void* memory = AllocateObjectMemory(sizeof(LowerResBlitTexture), label);
    if (memory == nullptr)
        return nullptr;
    auto* texture = ::new (memory) LowerResBlitTexture(label, kCreateObjectRegistered);
    texture->AssignNewInstanceID();
    texture->Reset();
    texture->AwakeFromLoad(mode);
    return texture;
}
