#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace OrrinEngine
{
class Camera;
class Material;
class Mesh;
class Transform;
} // namespace OrrinEngine

// The tiled water: a root object carries the material settings (WaterBase), the reflection (PlanarReflection), the
// light direction (SpecularLighting) and the vertex displacement switch (Displace); tiles (WaterTile) draw the
// surface and forward each camera's render callback to the root.

namespace Game
{
class PlanarReflection;

#define GRUM_ENUM_WaterQuality(ENTRY)                                                                                  \
    ENTRY(High, 2)                                                                                                     \
    ENTRY(Medium, 1)                                                                                                   \
    ENTRY(Low, 0)
enum class WaterQuality : int32_t
{
    GRUM_ENUM_WaterQuality(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(WaterQuality);

class WaterBase : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(WaterBase)
public:
    WaterBase() {}

    void Update();
    void UpdateShader();
    void WaterTileBeingRendered(OrrinEngine::Transform* tr, OrrinEngine::Camera* currentCam);

    OrrinEngine::Material* sharedMaterial = nullptr;
    WaterQuality waterQuality = WaterQuality::High;
    bool edgeBlend = true;
};

class WaterTile : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(WaterTile)
public:
    WaterTile() {}

    void Start() { AcquireComponents(); }
    void AcquireComponents();
    void OnWillRenderObject();

    PlanarReflection* reflection = nullptr;
    WaterBase* waterBase = nullptr;
};

class SpecularLighting : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SpecularLighting)
public:
    SpecularLighting() {}

    void Start();
    void Update();

    OrrinEngine::Transform* specularLight = nullptr;
    WaterBase* waterBase = nullptr;
};

class Displace : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(Displace)
public:
    Displace() {}

    void Awake();
    void OnEnable();
    void OnDisable();
};

class GerstnerDisplace : public Displace
{
    SCRIPT_CLASS(GerstnerDisplace)
public:
    GerstnerDisplace() {}
};

// A mesh with copies of its vertices and normals, written back on Update.
class MeshContainer : public System::Object
{
    SCRIPT_CLASS(MeshContainer)
public:
    explicit MeshContainer(OrrinEngine::Mesh* m);

    void Update();

    OrrinEngine::Mesh* mesh = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* vertices = nullptr;
    ScriptRuntime::ArrayOf<OrrinEngine::Vector3>* normals = nullptr;
};

} // namespace Game
