#pragma once

#include <cstdint>

#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Bounds.h"

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The script faces of the mesh filter and the renderers. They keep no state; every member is an internal
// call. Materials travel as engine objects: the material's own script class is the shader API's.

namespace OrrinEngine
{
class Mesh;
class Transform;

class MeshFilter : public Component
{
    SCRIPT_CLASS(MeshFilter)
public:
    MeshFilter() {}

    // The filter's own copy of its mesh, made on first use.
    Mesh* get_mesh();
    void set_mesh(Mesh* value);
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
};

class Renderer : public Component
{
    SCRIPT_CLASS(Renderer)
public:
    Renderer() {}

    bool get_enabled();
    void set_enabled(bool value);
    bool get_castShadows();
    void set_castShadows(bool value);
    bool get_receiveShadows();
    void set_receiveShadows(bool value);
    // The renderer's own copy of its first material, made on first use.
    Object* get_material();
    void set_material(Object* value);
    Object* get_sharedMaterial();
    void set_sharedMaterial(Object* value);
    ScriptRuntime::ArrayOf<Object*>* get_sharedMaterials();
    void set_sharedMaterials(ScriptRuntime::ArrayOf<Object*>* value);
    // A null array raises NullReferenceException.
    void set_materials(ScriptRuntime::ArrayOf<Object*>* value);
    Bounds get_bounds();
    bool get_useLightProbes();
    void set_useLightProbes(bool value);
    int32_t get_sortingLayerID();
    int32_t get_sortingOrder();
    void set_sortingOrder(int32_t value);
};

class MeshRenderer : public Renderer
{
    SCRIPT_CLASS(MeshRenderer)
public:
    MeshRenderer() {}
};

class SkinnedMeshRenderer : public Renderer
{
    SCRIPT_CLASS(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() {}

    void set_bones(ScriptRuntime::ArrayOf<Transform*>* value);
    void set_rootBone(Transform* value);
    Mesh* get_sharedMesh();
    Bounds get_localBounds();
    void set_localBounds(Bounds value);
    // Writes the current skinned pose into the mesh.
    void BakeMesh(Mesh* mesh);
};

}
