/*
 * Builds a game object for one of six primitive kinds and turns instance IDs into objects.
 * CreatePrimitive uses the kind as an index into a table of names, and looks up the classes and
 * the built-in mesh before it creates anything, so those failures leave no object behind. Only
 * then does it add the components.
 */
#include "Runtime/Player/PlayerUtilities.h"

#include <cstring>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/ComponentLookups.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Renderer/MeshFilter.h"
#include "Runtime/Renderer/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct PrimitiveInfo
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// The row order must match PrimitiveType, because the kind is the row index: 2 gives the Cylinder
// row, with a CapsuleCollider and New-Cylinder.fbx.
constexpr PrimitiveInfo kPrimitives[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},   {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"}, {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},       {"Quad", "MeshCollider", "Quad.fbx"},
};

} // namespace

Orrin::GameObject* CreatePrimitive(int type)
{
    if (type < 0 || type >= int(std::size(kPrimitives)))
        return nullptr;
    const PrimitiveInfo& info = kPrimitives[type];
    // Nothing is made half: without the mesh, renderer and collider classes there is no primitive to build.
    for (const char* className : {"MeshFilter", info.collider, "MeshRenderer", "Mesh"})
        if (ClassRegistry::ClassIDForNameCStr(className) == -1)
        {
            ErrorString(FormatToString("The built-in resource '%s' for a %s primitive is missing (no %s class).",
                                       info.mesh, info.name, className));
            return nullptr;
        }
    const int meshID = GetBuiltinResourceManager().GetResourceInstanceID(Mesh::kClassID, info.mesh);
    if (meshID == 0)
    {
        ErrorString(FormatToString("The built-in resource '%s' for a %s primitive is missing.", info.mesh, info.name));
        return nullptr;
    }
    Orrin::GameObject* gameObject = CreateGameObjectWithTransform(info.name);
    if (gameObject == nullptr)
        return nullptr;
    auto* filter = static_cast<MeshFilter*>(AddComponentToGameObject(gameObject, MeshFilter::kClassID));
    // The collider class differs between the kinds, so it is looked up by name; the loop above has
    // already ruled out -1.
    Orrin::Component* collider = AddComponentToGameObject(gameObject, ClassRegistry::ClassIDForNameCStr(info.collider));
    auto* renderer = static_cast<MeshRenderer*>(AddComponentToGameObject(gameObject, MeshRenderer::kClassID));
    // The mesh has to be set before the collider is adjusted. Capsule and Cylinder then get a
    // height of 2, the colliders of Cube, Plane and Quad are reset, and Sphere keeps its collider
    // as created.
    if (filter != nullptr)
        filter->SetSharedMesh(meshID);
    // The collider fits the mesh, which it was made before.
    if (auto* capsule = dynamic_pptr_cast<CapsuleCollider>(collider))
        capsule->SetHeight(2.0f);
    else if (collider != nullptr && collider->GetClassID() != SphereCollider::kClassID)
        ResetAndAwakeComponent(*collider);
    if (renderer != nullptr)
    {
        // Without a default material the renderer still gets its one slot, holding ID 0.
        Orrin::Material* material = Orrin::Material::GetDefaultMaterial();
        renderer->SetMaterialCount(1);
        renderer->SetMaterialAtIndex(0, material != nullptr ? material->GetInstanceID() : 0);
    }
    return gameObject;
}

Object* ResolvePPtr(int instanceID)
{
    if (Object* object = FindLoadedObject(instanceID))
        return object;
    // Only positive IDs are read from data files; 0 or a negative ID gives null unless the object
    // is already loaded.
    return instanceID > 0 ? LoadPersistentObject(instanceID) : nullptr;
}
