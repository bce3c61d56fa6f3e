/*
 * Exposes renderers, skinned renderers and mesh filters to scripts as plain functions. Each call
 * turns the script object into its native component, forwards to it, and wraps any returned object
 * for the script side. Materials, meshes and bones are passed to the components as instance ids,
 * where 0 stands for no object. RegisterRendererBindings ties the functions to their script names
 * and has to run before scripts can call them.
 */
#include "Runtime/Renderer/RendererBindings.h"

#include <vector>

#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/Renderer.h"
#include "Runtime/Renderer/RendererBounds.h"
#include "Runtime/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"

// Native side of OrrinEngine.Renderer, OrrinEngine.SkinnedMeshRenderer and OrrinEngine.MeshFilter. The bindings keep no state.

namespace
{
using Orrin::Material;

// Resolves the script object afresh on each call, so no native pointer is held between calls. The
// result is dereferenced at once, which relies on the conversion throwing instead of returning
// null.
Renderer& RendererSelf(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<Renderer>(self);
}

MeshFilter& SelfFilter(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<MeshFilter>(self);
}

// An array element counts only when it resolves to a material.
int32_t MaterialID(ScriptingObjectPtr material)
{
    // An id that resolves to nothing, or to something other than a material, becomes 0, so its
    // slot is set to no material while the other slots keep their positions.
    const int32_t id = ScriptingObjectToInstanceID(material);
    return PPtr<Material>::FromInstanceID(id).Get() != nullptr ? id : 0;
}

bool Renderer_get_enabled(ScriptingObjectPtr self) { return RendererSelf(self).GetEnabled(); }
void Renderer_set_enabled(ScriptingObjectPtr self, bool value) { RendererSelf(self).SetEnabled(value); }
bool Renderer_get_castShadows(ScriptingObjectPtr self) { return RendererSelf(self).GetCastShadows(); }
void Renderer_set_castShadows(ScriptingObjectPtr self, bool value) { RendererSelf(self).SetCastShadows(value); }
bool Renderer_get_receiveShadows(ScriptingObjectPtr self) { return RendererSelf(self).GetReceiveShadows(); }
void Renderer_set_receiveShadows(ScriptingObjectPtr self, bool value) { RendererSelf(self).SetReceiveShadows(value); }
bool Renderer_get_useLightProbes(ScriptingObjectPtr self) { return RendererSelf(self).GetUseLightProbes(); }
void Renderer_set_useLightProbes(ScriptingObjectPtr self, bool value) { RendererSelf(self).SetUseLightProbes(value); }
// The unsigned id is passed as a signed number with the same bits, so ids from 0x80000000 up look
// negative to scripts.
int32_t Renderer_get_sortingLayerID(ScriptingObjectPtr self) { return int32_t(RendererSelf(self).GetSortingLayerID()); }
int32_t Renderer_get_sortingOrder(ScriptingObjectPtr self) { return RendererSelf(self).GetSortingOrder(); }
// The order is stored in 16 bits, so only -32768 to 32767 pass unchanged; 40000 arrives as -25536.
void Renderer_set_sortingOrder(ScriptingObjectPtr self, int32_t value) { RendererSelf(self).SetSortingOrder(int16_t(value)); }

ScriptingObjectPtr Renderer_get_material(ScriptingObjectPtr self)
{
    // Reading this can have a side effect: the first read may make the renderer's own copy of the
    // material in slot 0. The false argument does not allow that outside play.
    // Renderer_get_sharedMaterial is the read that makes no copy.
    return GetOrCreateScriptingWrapper(RendererSelf(self).GetInstantiatedMaterial(0, false));
}

// One material: a renderer with none gets one slot, one with several keeps them and replaces the first.
void Renderer_set_material(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    Renderer& renderer = RendererSelf(self);
    if (renderer.GetMaterialCount() <= 1)
        renderer.SetMaterialCount(1);
    // The id goes in as it is, without the material test that array elements get in MaterialID.
    renderer.SetMaterialAtIndex(0, ScriptingObjectToInstanceID(material));
}

ScriptingObjectPtr Renderer_get_sharedMaterial(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(RendererSelf(self).GetMaterial(0));
}

// Element class for the material arrays. When there is no scripting manager, or it knows no class
// for materials, the engine's base Object class is used, so the array can still be typed.
ScriptingClassPtr MaterialClass()
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    ScriptingClassPtr klass = manager != nullptr ? manager->GetScriptingClassForClassID(Material::kClassID) : nullptr;
    return klass != nullptr ? klass : FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "Object");
}

// Builds a new array on each call, with one element per slot in slot order. Changing the returned
// array does not change the renderer; a script has to assign it back.
ScriptingArrayPtr Renderer_get_sharedMaterials(ScriptingObjectPtr self)
{
    Renderer& renderer = RendererSelf(self);
    const int32_t count = renderer.GetMaterialCount();
    ScriptingArrayPtr result = ScriptingArrayNew(MaterialClass(), sizeof(ScriptingObjectPtr), count);
    for (int32_t i = 0; i < count; ++i)
        ScriptingArraySetReference(result, i, GetOrCreateScriptingWrapper(renderer.GetMaterial(i)));
    return result;
}

// Replaces the whole list. A null array counts as length 0 and so empties the renderer;
// Renderer_set_sharedMaterials depends on this, while Renderer_set_materials raises an exception
// for null first.
void SetMaterials(Renderer& renderer, ScriptingArrayPtr materials)
{
    const int32_t count = materials != nullptr ? ScriptingArrayLength(materials) : 0;
    // The count is set before the loop so that each index written below exists, and so that slots
    // beyond a shorter array are dropped.
    renderer.SetMaterialCount(count);
    for (int32_t i = 0; i < count; ++i)
        renderer.SetMaterialAtIndex(i, MaterialID(ScriptingArrayGetElement(materials, i)));
}

void Renderer_set_sharedMaterials(ScriptingObjectPtr self, ScriptingArrayPtr materials)
{
    SetMaterials(RendererSelf(self), materials);
}

void Renderer_set_materials(ScriptingObjectPtr self, ScriptingArrayPtr materials)
{
    Renderer& renderer = RendererSelf(self);
    // The renderer is resolved before this test, so a bad self is reported ahead of a null array.
    if (materials == nullptr)
        RaiseNullReferenceException("material array is null");
    SetMaterials(renderer, materials);
}

// Returns the world bounds through a pointer supplied by the caller. The box is first set to zero
// size at the origin, so the script gets a defined value even if the calculation finds nothing to
// measure.
void Renderer_INTERNAL_get_bounds(ScriptingObjectPtr self, AABB* value)
{
    Renderer& renderer = RendererSelf(self);
    *value = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    // The calculation starts from the game object, not from this renderer, and its outcome is not
    // reported to the script.
    CalculateWorldAABBFromRendererOrMesh(renderer.GetGameObject(), *value);
}

ScriptingObjectPtr MeshFilter_get_mesh(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(SelfFilter(self).GetInstantiatedMesh());
}

// Unlike MeshFilter_set_sharedMesh, this asks for a native Mesh. Null, or an object that does not
// resolve to one, stores 0 and clears the reference.
void MeshFilter_set_mesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    MeshFilter& filter = SelfFilter(self);
    Object* native = ScriptingObjectToNative(mesh, Mesh::kClassID);
    filter.SetSharedMesh(native != nullptr ? native->GetInstanceID() : 0);
}

ScriptingObjectPtr MeshFilter_get_sharedMesh(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(SelfFilter(self).GetSharedMesh());
}

// The reference is taken from the instance id alone, with no class test.
void MeshFilter_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    SelfFilter(self).SetSharedMesh(ScriptingObjectToInstanceID(mesh));
}
SkinnedMeshRenderer& SelfSkinned(ScriptingObjectPtr self)
{
    return *ScriptingObjectToNativeOrThrow<SkinnedMeshRenderer>(self);
}

// Each transform by its instance id, 0 for null, with no class test.
void SkinnedMeshRenderer_set_bones(ScriptingObjectPtr self, ScriptingArrayPtr bones)
{
    SkinnedMeshRenderer& renderer = SelfSkinned(self);
    // A null array gives an empty list, which is passed on like any other.
    std::vector<int32_t> ids(bones != nullptr ? size_t(ScriptingArrayLength(bones)) : 0);
    // Array order is kept, and a null bone stays in place as 0. With {A, null, B} the third id is
    // still B's, so later bones keep their index.
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = ScriptingObjectToInstanceID(ScriptingArrayGetElement(bones, int32_t(i)));
    renderer.SetBones(ids);
}

// The bone is looked up as a Transform here, in contrast to the bones array. If that fails, 0 is
// stored and the renderer has no root bone.
void SkinnedMeshRenderer_set_rootBone(ScriptingObjectPtr self, ScriptingObjectPtr bone)
{
    SkinnedMeshRenderer& renderer = SelfSkinned(self);
    Object* native = ScriptingObjectToNative(bone, Transform::kClassID);
    renderer.SetRootBone(native != nullptr ? native->GetInstanceID() : 0);
}

// Wraps the mesh the renderer refers to, without making a copy.
ScriptingObjectPtr SkinnedMeshRenderer_get_sharedMesh(ScriptingObjectPtr self)
{
    return GetOrCreateScriptingWrapper(SelfSkinned(self).GetMesh());
}

void SkinnedMeshRenderer_INTERNAL_get_localBounds(ScriptingObjectPtr self, AABB* value)
{
    *value = SelfSkinned(self).GetLocalAABB();
}

// The box comes by pointer and is read without a null test, so the script side must pass the
// address of a real value.
void SkinnedMeshRenderer_INTERNAL_set_localBounds(ScriptingObjectPtr self, const AABB* value)
{
    SelfSkinned(self).SetLocalAABB(*value);
}

// Bakes into a mesh the script already owns and returns nothing. The target has to resolve to a
// native mesh, since it is dereferenced straight away; there is no fallback for null as in the
// setters.
void SkinnedMeshRenderer_BakeMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    SkinnedMeshRenderer& renderer = SelfSkinned(self);
    renderer.BakeMesh(*ScriptingObjectToNativeOrThrow<Mesh>(mesh));
}
} // namespace

// Binds each function under a class and method name. The strings have to match the script
// declarations exactly, and the function's parameters have to match the declared signature,
// because the names are the only link between the two sides.
void RegisterRendererBindings()
{
    REGISTER_BINDING("Renderer", "get_enabled", Renderer_get_enabled);
    REGISTER_BINDING("Renderer", "set_enabled", Renderer_set_enabled);
    REGISTER_BINDING("Renderer", "get_castShadows", Renderer_get_castShadows);
    REGISTER_BINDING("Renderer", "set_castShadows", Renderer_set_castShadows);
    REGISTER_BINDING("Renderer", "get_receiveShadows", Renderer_get_receiveShadows);
    REGISTER_BINDING("Renderer", "set_receiveShadows", Renderer_set_receiveShadows);
    REGISTER_BINDING("Renderer", "get_material", Renderer_get_material);
    REGISTER_BINDING("Renderer", "set_material", Renderer_set_material);
    REGISTER_BINDING("Renderer", "get_sharedMaterial", Renderer_get_sharedMaterial);
    // Shares its function with set_material: both assign slot 0 by reference. The two properties
    // differ only in their getters.
    REGISTER_BINDING("Renderer", "set_sharedMaterial", Renderer_set_material);
    REGISTER_BINDING("Renderer", "get_sharedMaterials", Renderer_get_sharedMaterials);
    REGISTER_BINDING("Renderer", "set_sharedMaterials", Renderer_set_sharedMaterials);
    REGISTER_BINDING("Renderer", "set_materials", Renderer_set_materials);
    REGISTER_BINDING("Renderer", "INTERNAL_get_bounds", Renderer_INTERNAL_get_bounds);
    REGISTER_BINDING("Renderer", "get_useLightProbes", Renderer_get_useLightProbes);
    REGISTER_BINDING("Renderer", "set_useLightProbes", Renderer_set_useLightProbes);
    REGISTER_BINDING("Renderer", "get_sortingLayerID", Renderer_get_sortingLayerID);
    REGISTER_BINDING("Renderer", "get_sortingOrder", Renderer_get_sortingOrder);
    REGISTER_BINDING("Renderer", "set_sortingOrder", Renderer_set_sortingOrder);
    REGISTER_BINDING("SkinnedMeshRenderer", "set_bones", SkinnedMeshRenderer_set_bones);
    REGISTER_BINDING("SkinnedMeshRenderer", "set_rootBone", SkinnedMeshRenderer_set_rootBone);
    REGISTER_BINDING("SkinnedMeshRenderer", "get_sharedMesh", SkinnedMeshRenderer_get_sharedMesh);
    REGISTER_BINDING("SkinnedMeshRenderer", "INTERNAL_get_localBounds", SkinnedMeshRenderer_INTERNAL_get_localBounds);
    REGISTER_BINDING("SkinnedMeshRenderer", "INTERNAL_set_localBounds", SkinnedMeshRenderer_INTERNAL_set_localBounds);
    REGISTER_BINDING("SkinnedMeshRenderer", "BakeMesh", SkinnedMeshRenderer_BakeMesh);
    REGISTER_BINDING("MeshFilter", "get_mesh", MeshFilter_get_mesh);
    REGISTER_BINDING("MeshFilter", "set_mesh", MeshFilter_set_mesh);
    REGISTER_BINDING("MeshFilter", "get_sharedMesh", MeshFilter_get_sharedMesh);
    REGISTER_BINDING("MeshFilter", "set_sharedMesh", MeshFilter_set_sharedMesh);
}
