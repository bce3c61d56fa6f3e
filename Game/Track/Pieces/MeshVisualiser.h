#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Matrix4x4.h"

// A preview of what a layer places without instantiating its prefabs: the meshes of a prefab hierarchy with their
// materials and their pose relative to it, collected once and drawn every frame at any placement, or as boxes
// in the gizmo pass. Skinned meshes are baked; proxies are followed into the prefab they stand for.

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace OrrinEngine
{
class GameObject;
class Material;
class Mesh;
}

namespace Game
{

struct MeshVisualiserModel
{
    OrrinEngine::Mesh* mesh = nullptr;
    // The mesh's pose in the space of the source given to BuildGameObject.
    OrrinEngine::Matrix4x4 matrix;
    // One a submesh; submeshes past the list draw without a material.
    System::Collections::Generic::List<OrrinEngine::Material*>* materials = nullptr;
    // The visualiser made the mesh (a baked skinned mesh) and destroys it.
    bool destroyMesh = false;
};
SCRIPT_STRUCT(MeshVisualiserModel);

class MeshVisualiser : public System::Object
{
    SCRIPT_CLASS(MeshVisualiser)
public:
    using Model = MeshVisualiserModel;
    using ModelList = System::Collections::Generic::List<Model>;

    MeshVisualiser();

    void AddModel(Model m);
    // Pass the source's own world-to-local matrix to express the models relative to it. A proxy whose prefab is
    // already being built (a cycle) is passed over with a warning.
    void BuildGameObject(OrrinEngine::GameObject* source, OrrinEngine::Matrix4x4 worldToLocalMatrix);
    // Destroys the meshes the visualiser made, then forgets every model.
    void DestroyMeshes();
    void DrawMeshes(OrrinEngine::Matrix4x4 localToWorldMatrix);
    void DrawGizmos(OrrinEngine::Color col, OrrinEngine::Matrix4x4 localToWorldMatrix);
    void DrawGizmos(OrrinEngine::Matrix4x4 localToWorldMatrix);

    ModelList* models = nullptr;

private:
    using SourceList = System::Collections::Generic::List<OrrinEngine::GameObject*>;
    void Build(OrrinEngine::GameObject* source, OrrinEngine::Matrix4x4 worldToLocalMatrix, SourceList* building);
};

}
