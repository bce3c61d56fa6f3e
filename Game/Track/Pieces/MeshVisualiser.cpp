/*
 * Gathers the meshes of a prefab hierarchy into a flat list of models and draws that list as
 * meshes or as gizmo boxes. Building walks the plain renderers, then the skinned ones, then the
 * proxies, and calls itself for each proxy's prefab with an adjusted matrix. Each model keeps its
 * pose relative to the source, so drawing only multiplies in the placement wanted. Builds add to
 * the list without clearing it, so DestroyMeshes must come before a rebuild; it also frees the
 * baked meshes.
 */
#include "Game/Track/Pieces/MeshVisualiser.h"

#include "Game/GameImage.h"
#include "Game/Shared/AccountExtensions.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Bounds.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Material.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using OrrinEngine::Matrix4x4;
using ScriptRuntime::Literal;
using System::String;

namespace
{
template <class T>
ScriptRuntime::ArrayOf<T*>* VisualiserFind(OrrinEngine::GameObject* source)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<T*>*>(
        source->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<T>(), true));
}

// Copies the renderer's shared materials in order, so that entry i serves submesh i when
// DrawMeshes looks it up. A null array gives an empty list, not a null one.
System::Collections::Generic::List<OrrinEngine::Material*>* VisualiserMaterials(OrrinEngine::Renderer* renderer)
{
    auto* list = ScriptRuntime::New<System::Collections::Generic::List<OrrinEngine::Material*>>();
    ScriptRuntime::ArrayOf<OrrinEngine::Object*>* shared = renderer->get_sharedMaterials();
    const int32_t count = shared ? shared->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        list->Add(reinterpret_cast<OrrinEngine::Material*>(shared->Data()[i]));
    return list;
}

}

MeshVisualiser::MeshVisualiser() : models(ScriptRuntime::New<ModelList>()) {}

void MeshVisualiser::AddModel(Model m)
{
    models->Add(m);
}

void MeshVisualiser::BuildGameObject(OrrinEngine::GameObject* source, Matrix4x4 worldToLocalMatrix)
{
    // Each outer call starts with an empty chain, so cycle detection never carries over from an
    // earlier build.
    Build(source, worldToLocalMatrix, ScriptRuntime::New<SourceList>());
}

// The building list is a stack of the prefabs on the current path of recursion, not of every
// prefab visited. The same prefab may therefore stand behind two sibling proxies and be collected
// twice, while a prefab that contains itself is caught.
void MeshVisualiser::Build(OrrinEngine::GameObject* source, Matrix4x4 worldToLocalMatrix, SourceList* building)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> root(source);
    // Pushed before the proxies are walked, so that a proxy pointing straight back at this source
    // is found.
    building->Add(source);
    auto* renderers = VisualiserFind<OrrinEngine::MeshRenderer>(source);
    for (int32_t i = 0; renderers && i < renderers->get_Length(); ++i)
    {
        OrrinEngine::MeshRenderer* renderer = renderers->Data()[i];
        if (!renderer->get_enabled())
            continue;
        // A renderer without a filter is an authoring error: the build stops there.
        ScriptRuntime::Ref<OrrinEngine::MeshFilter> filter(
            renderer->get_gameObject()->GetComponent<OrrinEngine::MeshFilter>().Get());
        OrrinEngine::Mesh* mesh = filter->get_sharedMesh();
        // A filter without a mesh costs only this renderer: it is logged and the rest of the
        // hierarchy is still collected.
        if (!ObjectAlive(mesh))
        {
            OrrinEngine::Debug::LogWarning(
                reinterpret_cast<System::Object*>(String::Concat(
                    Literal<"[TrackBuilder] Mesh Filter is missing mesh in ProxyPrefab's prefab:">(),
                    renderer->get_name(), Literal<" in sourceObj:">(),
                    reinterpret_cast<System::Object*>(source)->ToString())),
                reinterpret_cast<System::Object*>(renderer->get_gameObject().Get()));
            continue;
        }
        // The right-hand matrix applies first: mesh space to world, then world to source space.
        // With the source at x = 5 and the renderer at x = 7, unrotated and unscaled, the model
        // sits at x = 2. The mesh belongs to the prefab, so destroyMesh stays false.
        AddModel(Model{mesh, worldToLocalMatrix * renderer->get_transform()->get_localToWorldMatrix(),
                       VisualiserMaterials(renderer), false});
    }
    auto* skinned = VisualiserFind<OrrinEngine::SkinnedMeshRenderer>(source);
    for (int32_t i = 0; skinned && i < skinned->get_Length(); ++i)
    {
        OrrinEngine::SkinnedMeshRenderer* renderer = skinned->Data()[i];
        if (!renderer->get_enabled())
            continue;
        // The bake needs a mesh of its own to write into. The model is added with destroyMesh set,
        // since nothing else here would free it.
        auto* baked = ScriptRuntime::New<OrrinEngine::Mesh>();
        renderer->BakeMesh(baked);
        renderer->get_gameObject()->set_name(String::Concat(Literal<"BakedSkinMeshRenderer:">(), root->get_name()));
        AddModel(Model{baked, worldToLocalMatrix * renderer->get_transform()->get_localToWorldMatrix(),
                       VisualiserMaterials(renderer), true});
    }
    auto* proxies = VisualiserFind<ProxyPrefab>(source);
    for (int32_t i = 0; proxies && i < proxies->get_Length(); ++i)
    {
        ProxyPrefab* proxy = proxies->Data()[i];
        if (!proxy->get_enabled() || !ObjectAlive(proxy->prefab) || !proxy->get_gameObject()->get_activeSelf())
            continue;
        // If A holds a proxy for B and B one for A, the chain is A, B when A turns up again, and
        // the walk stops there instead of recursing for ever.
        if (building->Contains(proxy->prefab))
        {
            OrrinEngine::Debug::LogWarning(
                reinterpret_cast<System::Object*>(String::Concat(
                    Literal<"[TrackBuilder] ProxyPrefab cycle: ">(), proxy->prefab->get_name(),
                    Literal<" is already being built; the proxy is passed over in sourceObj:">(),
                    reinterpret_cast<System::Object*>(source)->ToString())),
                reinterpret_cast<System::Object*>(proxy->get_gameObject().Get()));
            continue;
        }
        // Read from the right: the prefab's own placement is taken away, the proxy's pose is put
        // in its place, and the result goes into source space. With an identity outer matrix, a
        // prefab root at x = 100, its mesh at x = 101 and the proxy at x = 3, the mesh ends at 101
        // - 100 + 3 = 4.
        Build(proxy->prefab,
              worldToLocalMatrix * proxy->get_transform()->get_localToWorldMatrix() *
                  proxy->prefab->get_transform()->get_worldToLocalMatrix(),
              building);
    }
    // Nested calls remove their own entry before they return, so the last one is this source
    // again.
    building->RemoveAt(building->get_Count() - 1);
}

void MeshVisualiser::DestroyMeshes()
{
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        const Model model = models->get_Item(i);
        // Meshes taken from a filter are shared with the prefab and must survive; only the baked
        // ones are destroyed.
        if (model.destroyMesh)
            OrrinEngine::Object::DestroyImmediate(model.mesh);
    }
    models->Clear();
}

void MeshVisualiser::DrawMeshes(Matrix4x4 localToWorldMatrix)
{
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        const Model model = models->get_Item(i);
        // The submesh count comes from the mesh, not from the materials: a mesh of 3 submeshes
        // with 2 materials is still drawn 3 times, the last with a null material.
        const int32_t submeshes = ScriptRuntime::Ref<OrrinEngine::Mesh>(model.mesh)->get_subMeshCount();
        const int32_t materials = model.materials ? model.materials->get_Count() : 0;
        for (int32_t submesh = 0; submesh < submeshes; ++submesh)
            OrrinEngine::Graphics::DrawMesh(model.mesh, localToWorldMatrix * model.matrix,
                                            submesh < materials ? model.materials->get_Item(submesh) : nullptr, 0,
                                            nullptr, submesh);
    }
}

void MeshVisualiser::DrawGizmos(OrrinEngine::Color col, Matrix4x4 localToWorldMatrix)
{
    OrrinEngine::Gizmos::set_color(col);
    DrawGizmos(localToWorldMatrix);
}

// The boxes take the gizmo colour in force; the overload with a colour sets it first and then
// comes here.
void MeshVisualiser::DrawGizmos(Matrix4x4 localToWorldMatrix)
{
    for (int32_t i = 0; i < models->get_Count(); ++i)
    {
        const Model model = models->get_Item(i);
        // Mesh bounds are in mesh space, so this matrix is what places, turns and scales the box.
        // It stays set after the loop, so gizmos drawn later need to set their own.
        OrrinEngine::Gizmos::set_matrix(localToWorldMatrix * model.matrix);
        const OrrinEngine::Bounds bounds = ScriptRuntime::Ref<OrrinEngine::Mesh>(model.mesh)->get_bounds();
        OrrinEngine::Gizmos::DrawCube(bounds.get_center(), bounds.get_size());
    }
}

}

// The script side knows the struct as a type nested in MeshVisualiser, hence the slash in its
// name.
SCRIPT_DEFINE_STRUCT(Game, MeshVisualiserModel, "", "MeshVisualiser/Model", Game::GetScriptImage)
{
    SCRIPT_FIELD(mesh);
    SCRIPT_FIELD(matrix);
    SCRIPT_FIELD(materials);
    SCRIPT_FIELD(destroyMesh);
}

SCRIPT_DEFINE_CLASS(Game::MeshVisualiser, System::Object, "", "MeshVisualiser", Game::GetScriptImage)
{
    using Self = Game::MeshVisualiser;
    builder.Constructor<>();
    SCRIPT_FIELD(models);
    SCRIPT_METHOD(AddModel);
    SCRIPT_METHOD(BuildGameObject);
    SCRIPT_METHOD(DestroyMeshes);
    SCRIPT_METHOD(DrawMeshes);
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Color, OrrinEngine::Matrix4x4)>(&Self::DrawGizmos)>(
        "DrawGizmos");
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Matrix4x4)>(&Self::DrawGizmos)>("DrawGizmos");
}
