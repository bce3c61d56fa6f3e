#include "Runtime/Player/PlayerUtilities.h"

#include <cstring>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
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
    ErrorString(FormatToString("The built-in resource '%s' for a %s primitive is missing.", info.mesh, info.name));
    return nullptr;
}

Object* ResolvePPtr(int instanceID)
{
    if (Object* object = FindLoadedObject(instanceID))
        return object;
    return instanceID > 0 ? LoadPersistentObject(instanceID) : nullptr;
}
