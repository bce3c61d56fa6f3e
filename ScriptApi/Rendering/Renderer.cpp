/*
 * Connects the mesh filter and the renderer classes to the engine and registers all four as script
 * classes. Each wrapper passes its own object first to an internal call whose name starts with the
 * class that declares the method. MeshRenderer and SkinnedMeshRenderer are registered with
 * Renderer as their base, so the shared material, shadow and sorting members are bound once, on
 * Renderer. Materials are handled as plain Object pointers on the C++ side, and bounds cross
 * through pointers to locals or parameters.
 */
#include "ScriptApi/Rendering/Renderer.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Rendering/Mesh.h"
#include "ScriptApi/Transform/Transform.h"

// One prefix for each class that declares internal calls. The prefix must be that of the declaring
// class: a member inherited from Renderer is named OrrinEngine.Renderer:: even when the object is
// a SkinnedMeshRenderer.
#define FILTER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.MeshFilter::" Name)
#define RENDERER_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.Renderer::" Name)
#define SKINNED_CALL(FunctionType, Name) SCRIPT_INTERNAL_CALL(FunctionType, "OrrinEngine.SkinnedMeshRenderer::" Name)

namespace OrrinEngine
{

// Shortens the runtime's array type, whose full definition comes from Corlib/Array.h.
template <class T>
using Array = ScriptRuntime::ArrayOf<T>;

// mesh and sharedMesh are separate internal calls on the engine side, so neither accessor can
// stand in for the other; this layer adds no logic to tell them apart.
Mesh* MeshFilter::get_mesh()
{
    return FILTER_CALL(Mesh* (*)(MeshFilter*), "get_mesh()")(this);
}

void MeshFilter::set_mesh(Mesh* value)
{
    FILTER_CALL(void (*)(MeshFilter*, Mesh*), "set_mesh(OrrinEngine.Mesh)")(this, value);
}

Mesh* MeshFilter::get_sharedMesh()
{
    return FILTER_CALL(Mesh* (*)(MeshFilter*), "get_sharedMesh()")(this);
}

void MeshFilter::set_sharedMesh(Mesh* value)
{
    FILTER_CALL(void (*)(MeshFilter*, Mesh*), "set_sharedMesh(OrrinEngine.Mesh)")(this, value);
}

// Makes a getter and setter for a bool property. The name is used both as an identifier and as
// text, so enabled yields get_enabled with the signature get_enabled() and set_enabled with
// set_enabled(System.Boolean). The spelling must therefore match the engine's exactly, including
// case.
#define RENDERER_BOOL_PROPERTY(Name)                                                                   \
    bool Renderer::get_##Name()                                                                        \
    {                                                                                                  \
        return RENDERER_CALL(bool (*)(Renderer*), "get_" #Name "()")(this);                            \
    }                                                                                                  \
    void Renderer::set_##Name(bool value)                                                              \
    {                                                                                                  \
        RENDERER_CALL(void (*)(Renderer*, bool), "set_" #Name "(System.Boolean)")(this, value);        \
    }

RENDERER_BOOL_PROPERTY(enabled)
RENDERER_BOOL_PROPERTY(castShadows)
RENDERER_BOOL_PROPERTY(receiveShadows)
RENDERER_BOOL_PROPERTY(useLightProbes)

Object* Renderer::get_material()
{
    // The result is typed as the base Object, so a caller that needs material members has to cast
    // it.
    return RENDERER_CALL(Object* (*)(Renderer*), "get_material()")(this);
}

void Renderer::set_material(Object* value)
{
    // The signature text names OrrinEngine.Material while the parameter is an Object, so the C++
    // compiler accepts other objects here; callers must pass a Material.
    RENDERER_CALL(void (*)(Renderer*, Object*), "set_material(OrrinEngine.Material)")(this, value);
}

Object* Renderer::get_sharedMaterial()
{
    return RENDERER_CALL(Object* (*)(Renderer*), "get_sharedMaterial()")(this);
}

void Renderer::set_sharedMaterial(Object* value)
{
    RENDERER_CALL(void (*)(Renderer*, Object*), "set_sharedMaterial(OrrinEngine.Material)")(this, value);
}

Array<Object*>* Renderer::get_sharedMaterials()
{
    return RENDERER_CALL(Array<Object*>* (*)(Renderer*), "get_sharedMaterials()")(this);
}

void Renderer::set_sharedMaterials(Array<Object*>* value)
{
    // As with the single material, the elements are typed as Object but the signature expects
    // OrrinEngine.Material[].
    RENDERER_CALL(void (*)(Renderer*, Array<Object*>*), "set_sharedMaterials(OrrinEngine.Material[])")(this, value);
}

void Renderer::set_materials(Array<Object*>* value)
{
    // Goes to an internal call of its own, apart from set_sharedMaterials, though both take the
    // same array type.
    RENDERER_CALL(void (*)(Renderer*, Array<Object*>*), "set_materials(OrrinEngine.Material[])")(this, value);
}

Bounds Renderer::get_bounds()
{
    // The engine writes the box into this local, as Bounds& in the signature requires; the copy
    // returned does not follow later changes of the renderer.
    Bounds value;
    RENDERER_CALL(void (*)(Renderer*, Bounds*), "INTERNAL_get_bounds(OrrinEngine.Bounds&)")(this, &value);
    return value;
}

int32_t Renderer::get_sortingLayerID()
{
    return RENDERER_CALL(int32_t (*)(Renderer*), "get_sortingLayerID()")(this);
}

int32_t Renderer::get_sortingOrder()
{
    return RENDERER_CALL(int32_t (*)(Renderer*), "get_sortingOrder()")(this);
}

void Renderer::set_sortingOrder(int32_t value)
{
    RENDERER_CALL(void (*)(Renderer*, int32_t), "set_sortingOrder(System.Int32)")(this, value);
}

void SkinnedMeshRenderer::set_bones(Array<Transform*>* value)
{
    // The bones are passed on as one array of Transform wrappers; neither its length nor its
    // elements are checked here.
    SKINNED_CALL(void (*)(SkinnedMeshRenderer*, Array<Transform*>*), "set_bones(OrrinEngine.Transform[])")(this, value);
}

void SkinnedMeshRenderer::set_rootBone(Transform* value)
{
    SKINNED_CALL(void (*)(SkinnedMeshRenderer*, Transform*), "set_rootBone(OrrinEngine.Transform)")(this, value);
}

// Same method name as on MeshFilter but a different internal call, since the prefix is that of
// SkinnedMeshRenderer.
Mesh* SkinnedMeshRenderer::get_sharedMesh()
{
    return SKINNED_CALL(Mesh* (*)(SkinnedMeshRenderer*), "get_sharedMesh()")(this);
}

Bounds SkinnedMeshRenderer::get_localBounds()
{
    // Uses localBounds, a call separate from the bounds that this class inherits from Renderer, so
    // the two boxes are read independently.
    Bounds value;
    SKINNED_CALL(void (*)(SkinnedMeshRenderer*, Bounds*), "INTERNAL_get_localBounds(OrrinEngine.Bounds&)")(this, &value);
    return value;
}

void SkinnedMeshRenderer::set_localBounds(Bounds value)
{
    // const is only a promise on the C++ side; the text still says Bounds&, the same form as for
    // the getter. The pointer refers to the parameter and must not be kept after the call.
    SKINNED_CALL(void (*)(SkinnedMeshRenderer*, const Bounds*), "INTERNAL_set_localBounds(OrrinEngine.Bounds&)")(this,
                                                                                                             &value);
}

// The mesh is supplied by the caller and nothing is returned, so it must be created before this
// call.
void SkinnedMeshRenderer::BakeMesh(Mesh* mesh)
{
    SKINNED_CALL(void (*)(SkinnedMeshRenderer*, Mesh*), "BakeMesh(OrrinEngine.Mesh)")(this, mesh);
}

}

// The second argument is the script base class and must agree with the C++ base.
SCRIPT_DEFINE_CLASS(OrrinEngine::MeshFilter, OrrinEngine::Component, "OrrinEngine", "MeshFilter", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::MeshFilter;
    builder.Constructor<>();
    builder.Method<&MeshFilter::get_mesh>("get_mesh");
    builder.Method<&MeshFilter::set_mesh>("set_mesh");
    builder.Method<&MeshFilter::get_sharedMesh>("get_sharedMesh");
    builder.Method<&MeshFilter::set_sharedMesh>("set_sharedMesh");
}

// Members bound here are reached by both renderer classes below through their base, so a new
// shared member needs registering only once.
SCRIPT_DEFINE_CLASS(OrrinEngine::Renderer, OrrinEngine::Component, "OrrinEngine", "Renderer", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Renderer;
    builder.Constructor<>();
    builder.Method<&Renderer::get_enabled>("get_enabled");
    builder.Method<&Renderer::set_enabled>("set_enabled");
    builder.Method<&Renderer::get_castShadows>("get_castShadows");
    builder.Method<&Renderer::set_castShadows>("set_castShadows");
    builder.Method<&Renderer::get_receiveShadows>("get_receiveShadows");
    builder.Method<&Renderer::set_receiveShadows>("set_receiveShadows");
    builder.Method<&Renderer::get_material>("get_material");
    builder.Method<&Renderer::set_material>("set_material");
    builder.Method<&Renderer::get_sharedMaterial>("get_sharedMaterial");
    builder.Method<&Renderer::set_sharedMaterial>("set_sharedMaterial");
    builder.Method<&Renderer::get_sharedMaterials>("get_sharedMaterials");
    builder.Method<&Renderer::set_sharedMaterials>("set_sharedMaterials");
    // Only the setter is bound under this name; there is no get_materials beside it.
    builder.Method<&Renderer::set_materials>("set_materials");
    builder.Method<&Renderer::get_bounds>("get_bounds");
    builder.Method<&Renderer::get_useLightProbes>("get_useLightProbes");
    builder.Method<&Renderer::set_useLightProbes>("set_useLightProbes");
    builder.Method<&Renderer::get_sortingLayerID>("get_sortingLayerID");
    builder.Method<&Renderer::get_sortingOrder>("get_sortingOrder");
    builder.Method<&Renderer::set_sortingOrder>("set_sortingOrder");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::MeshRenderer, OrrinEngine::Renderer, "OrrinEngine", "MeshRenderer",
                    OrrinEngine::GetScriptImage)
{
    // Nothing but the constructor is bound, because the members come from Renderer.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SkinnedMeshRenderer, OrrinEngine::Renderer, "OrrinEngine", "SkinnedMeshRenderer",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::SkinnedMeshRenderer;
    builder.Constructor<>();
    // bones and rootBone are bound for writing only, and sharedMesh for reading only, matching the
    // C++ wrappers above.
    builder.Method<&SkinnedMeshRenderer::set_bones>("set_bones");
    builder.Method<&SkinnedMeshRenderer::set_rootBone>("set_rootBone");
    builder.Method<&SkinnedMeshRenderer::get_sharedMesh>("get_sharedMesh");
    builder.Method<&SkinnedMeshRenderer::get_localBounds>("get_localBounds");
    builder.Method<&SkinnedMeshRenderer::set_localBounds>("set_localBounds");
    builder.Method<&SkinnedMeshRenderer::BakeMesh>("BakeMesh");
}
