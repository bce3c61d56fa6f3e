#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"

namespace System::Collections::Generic
{
template <class T>
class List;
}

// The shared stencil-testing copies of materials, one per base material and reference value, held by count:
// every maskable graphic under the same masks draws with the same copy, so they still batch together.

namespace OrrinEngine
{
class Material;
class Object;
} // namespace OrrinEngine

namespace OrrinEngine::UI
{
class StencilMaterial : public System::Object
{
    SCRIPT_CLASS(StencilMaterial)
public:
    class MatEntry;

    // None for a reference of 0 or less, a missing material or one without stencil properties (with a warning).
    static Material* Add(Material* baseMat, int32_t stencilID);
    // Hands back one hold on a copy from Add; the last one destroys it. Other materials are left alone.
    static void Remove(Material* customMat);
    // The holders of the copy, 0 when it is not one.
    static int32_t CountOf(Material* customMat);

    static System::Collections::Generic::List<MatEntry*>* m_List;

private:
    static System::Collections::Generic::List<MatEntry*>* Entries();
};

class StencilMaterial::MatEntry : public System::Object
{
    SCRIPT_CLASS(MatEntry)
public:
    MatEntry() {}

    Material* baseMat = nullptr;
    Material* customMat = nullptr;
    int32_t count = 0;
    int32_t stencilID = 0;
};

// Destroying engine objects the way the run mode wants it.
class Misc : public System::Object
{
    SCRIPT_CLASS(Misc)
public:
    // Deferred while playing, a game object detached from its parent first; at once otherwise.
    static void Destroy(OrrinEngine::Object* obj);
    // At once only in the editor: on the device this is the deferred destroy.
    static void DestroyImmediate(OrrinEngine::Object* obj);
};
} // namespace OrrinEngine::UI
