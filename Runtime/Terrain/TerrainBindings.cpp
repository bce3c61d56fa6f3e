/*
 * Forwards script calls on terrains, terrain data and terrain colliders to their native objects,
 * and registers each function under the name scripts call it by. Most terrain functions ignore the
 * script object and work on the native pointer passed beside it, while the terrain data and
 * collider functions resolve their native object from the script object. A terrain's life runs
 * through Construct, OnEnable, OnDisable and Cleanup in that order: Construct allocates the
 * instance, the enable and disable calls add it to and remove it from the terrain manager, and
 * Cleanup deletes it.
 */
#include "Runtime/Terrain/TerrainBindings.h"

#include <cstdint>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptComponentQueries.h"
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"

// Native side of OrrinEngine.Terrain, TerrainData.HasUser and TerrainCollider.terrainData. The script terrain
// keeps its native instance as an IntPtr that Construct handed out and Cleanup frees; the calls trust it.

namespace
{
using TerrainSelf = ScriptingObjectPtr;

// A bare cast with no check, so the value must be a nonzero one that came from Terrain_Construct
// and has not yet gone to Terrain_Cleanup.
TerrainInstance& TerrainInstanceOf(intptr_t instance)
{
    return *reinterpret_cast<TerrainInstance*>(instance);
}

// The script Terrain component on the instance's game object, or null.
ScriptingObjectPtr TerrainScriptObject(TerrainInstance* instance)
{
    // Accepts null, so the active terrain can be passed straight in even when the manager has
    // none.
    if (instance == nullptr || instance->GetGameObject() == nullptr)
        return nullptr;
    ScriptingClassPtr terrainClass = GetCommonScriptingClasses().terrain;
    Orrin::Component* component = nullptr;
    if (terrainClass == nullptr || !FindComponentByScriptType(*instance->GetGameObject(), terrainClass, component) ||
        component == nullptr)
        return nullptr;
    // The search was by script class, so the component found is taken to be a ScriptBehaviour, and
    // its script object is the result.
    return static_cast<ScriptBehaviour*>(component)->GetInstance();
}

// The terrain data has to resolve because it is dereferenced at once. The user goes through the
// conversion that can yield null, and HasUser is given whatever comes out.
bool TerrainData_HasUser(TerrainSelf self, ScriptingObjectPtr user)
{
    TerrainData& data = *ScriptingObjectToNativeOrThrow<TerrainData>(self);
    return data.HasUser(ScriptingObjectToNative<Orrin::GameObject>(user));
}

void Terrain_MakeSureObjectIsAlive(TerrainSelf self)
{
    (void)ScriptingObjectToNative<ScriptBehaviour>(self);
}

// Ownership passes to the script side with the returned integer; nothing here remembers the
// pointer, so it has to come back through Terrain_Cleanup to be freed. The new instance is tied to
// the game object of the calling behaviour.
intptr_t Terrain_Construct(TerrainSelf self)
{
    ScriptBehaviour& behaviour = *ScriptingObjectToNativeOrThrow<ScriptBehaviour>(self);
    return reinterpret_cast<intptr_t>(new TerrainInstance(behaviour.GetGameObjectPtr()));
}

// Zero is harmless, as deleting a null pointer does nothing. This function does not itself take
// the instance off the manager's list; Terrain_Internal_OnDisable does that and belongs before it.
void Terrain_Cleanup(TerrainSelf, intptr_t instance)
{
    delete reinterpret_cast<TerrainInstance*>(instance);
}

// This pair has its own functions registered by hand because its script names lack the Internal_
// prefix that TERRAIN_FIELD puts in.
int32_t Terrain_GetEditorRenderFlags(TerrainSelf, intptr_t instance)
{
    return TerrainInstanceOf(instance).editorRenderFlags;
}

void Terrain_SetEditorRenderFlags(TerrainSelf, intptr_t instance, int32_t flags)
{
    TerrainInstanceOf(instance).editorRenderFlags = flags;
}

// The instance stores an ID, not a pointer, so the script object is looked up anew on each call.
ScriptingObjectPtr Terrain_Internal_GetTerrainData(TerrainSelf, intptr_t instance)
{
    return WrapperForInstanceID(TerrainInstanceOf(instance).GetTerrainDataID());
}

void Terrain_Internal_SetTerrainData(TerrainSelf, intptr_t instance, ScriptingObjectPtr data)
{
    TerrainInstanceOf(instance).SetTerrainDataID(ScriptingObjectToInstanceID(data));
}

// The field is a template argument, so each instantiation is a separate plain function that can be
// registered by address. GetTerrainField<float, &TerrainInstance::treeDistance>, for example,
// reads just treeDistance. T has to be the field's exact type.
template <class T, T TerrainInstance::*Field>
T GetTerrainField(TerrainSelf, intptr_t instance)
{
    return TerrainInstanceOf(instance).*Field;
}

// Stores the value as given: no range check, and no notice to the instance. A setting that needs
// either wants a method on TerrainInstance and its own binding, as the detail density has.
template <class T, T TerrainInstance::*Field>
void SetTerrainField(TerrainSelf, intptr_t instance, T value)
{
    TerrainInstanceOf(instance).*Field = value;
}

float Terrain_Internal_GetDetailObjectDensity(TerrainSelf, intptr_t instance)
{
    return TerrainInstanceOf(instance).GetDetailObjectDensity();
}

// Goes through the instance's setter, not SetTerrainField, so whatever the setter does with the
// value also applies to scripts.
void Terrain_Internal_SetDetailObjectDensity(TerrainSelf, intptr_t instance, float density)
{
    TerrainInstanceOf(instance).SetDetailObjectDensity(density);
}

int32_t Terrain_Internal_GetLightmapIndex(TerrainSelf, intptr_t instance)
{
    return TerrainInstanceOf(instance).GetLightmapIndex();
}

void Terrain_Internal_SetLightmapIndex(TerrainSelf, intptr_t instance, int32_t index)
{
    TerrainInstanceOf(instance).SetLightmapIndex(index);
}

int32_t Terrain_Internal_GetLightmapSize(TerrainSelf, intptr_t instance)
{
    return TerrainInstanceOf(instance).GetLightmapSize();
}

// The native instance keeps no lightmap size of its own: the script field carries it.
void Terrain_Internal_SetLightmapSize(TerrainSelf, intptr_t, int32_t) {}

// The template is kept as an instance ID, like the terrain data, with 0 standing for none.
ScriptingObjectPtr Terrain_Internal_GetMaterialTemplate(TerrainSelf, intptr_t instance)
{
    return WrapperForInstanceID(TerrainInstanceOf(instance).materialTemplate);
}

// Resolves the native material first, so a script reference with no native material behind it is
// stored as 0. Terrain_Internal_SetTerrainData differs: it passes on the ID without resolving the
// object.
void Terrain_Internal_SetMaterialTemplate(TerrainSelf, intptr_t instance, ScriptingObjectPtr material)
{
    Orrin::Material* native = ScriptingObjectToNative<Orrin::Material>(material);
    TerrainInstanceOf(instance).materialTemplate = native != nullptr ? native->GetInstanceID() : 0;
}

// The position arrives by reference, as do the tree in AddTreeInstance and the position in
// RemoveTrees, so the script declaration has to pass the struct by reference too.
float Terrain_Internal_SampleHeight(TerrainSelf, intptr_t instance, Vector3f& worldPosition)
{
    return TerrainInstanceOf(instance).SampleHeight(worldPosition);
}

void Terrain_Internal_ApplyDelayedHeightmapModification(TerrainSelf, intptr_t instance)
{
    TerrainInstanceOf(instance).ApplyDelayedHeightmapModification();
}

void Terrain_Internal_AddTreeInstance(TerrainSelf, intptr_t instance, TreeInstance& tree)
{
    TerrainInstanceOf(instance).AddTreeInstance(tree);
}

// The neighbours are native pointers from Terrain_Construct, not script objects, and a zero
// becomes a null neighbour. All four have the same type, so a swapped order would compile
// unnoticed; it is left, top, right, bottom.
void Terrain_Internal_SetNeighbors(TerrainSelf, intptr_t instance, intptr_t left, intptr_t top, intptr_t right,
                                   intptr_t bottom)
{
    TerrainInstanceOf(instance).SetNeighbors(reinterpret_cast<TerrainInstance*>(left), reinterpret_cast<TerrainInstance*>(top),
                                    reinterpret_cast<TerrainInstance*>(right),
                                    reinterpret_cast<TerrainInstance*>(bottom));
}

// The result is written through the reference and nothing is returned, so the caller supplies the
// vector to fill.
void Terrain_Internal_GetPosition(TerrainSelf, intptr_t instance, Vector3f& position)
{
    position = TerrainInstanceOf(instance).GetPosition();
}

void Terrain_Internal_Flush(TerrainSelf, intptr_t instance)
{
    TerrainInstanceOf(instance).Flush();
}

int32_t Terrain_Internal_RemoveTrees(TerrainSelf, intptr_t instance, Vector2f& position, float radius, int32_t prototype)
{
    return TerrainInstanceOf(instance).RemoveTrees(position, radius, prototype);
}

void Terrain_Internal_OnTerrainChanged(TerrainSelf, intptr_t instance, int32_t flags)
{
    TerrainInstanceOf(instance).OnTerrainChanged(flags);
}

// The instance is enabled before the manager gets its address, so it is never added as the active
// terrain in a state that is not yet enabled. Without a manager it is enabled but not listed.
void Terrain_Internal_OnEnable(TerrainSelf, intptr_t instance)
{
    TerrainInstance& terrain = TerrainInstanceOf(instance);
    terrain.OnEnable();
    if (TerrainManager* manager = GetTerrainManager())
        manager->AddTerrainAndSetActive(&terrain);
}

// Undoes OnEnable in reverse: the terrain leaves the manager's list first, so the manager no
// longer lists it while it is being disabled. The flush comes last, on the disabled instance.
void Terrain_Internal_OnDisable(TerrainSelf, intptr_t instance)
{
    TerrainInstance& terrain = TerrainInstanceOf(instance);
    if (TerrainManager* manager = GetTerrainManager())
        manager->RemoveTerrain(&terrain);
    terrain.OnDisable();
    terrain.Flush();
}

// Null when there is no manager, no active terrain, or no script Terrain component on its game
// object. It is static on the script side, so it has no self parameter.
ScriptingObjectPtr Terrain_get_activeTerrain()
{
    TerrainManager* manager = GetTerrainManager();
    return manager != nullptr ? TerrainScriptObject(manager->GetActiveTerrain()) : nullptr;
}

// Without a manager the result is an empty array, not null.
ScriptingArrayPtr Terrain_get_activeTerrains()
{
    TerrainManager* manager = GetTerrainManager();
    std::vector<TerrainInstance*> terrains;
    // Works on a copy of the list, so the array's length and the loop below agree and nothing
    // iterates over the manager's own container while script objects are created and looked up.
    if (manager != nullptr)
        terrains.assign(manager->GetActiveTerrains().begin(), manager->GetActiveTerrains().end());
    // The elements are object references, hence the size of a pointer as element size.
    ScriptingArrayPtr array = ScriptingArrayNew(GetCommonScriptingClasses().terrain, int32_t(sizeof(void*)),
                                                int32_t(terrains.size()));
    // A terrain without a script component leaves a null at its index instead of shortening the
    // array: three listed terrains, one of them without it, give length 3 with one null.
    for (size_t i = 0; i < terrains.size(); ++i)
        ScriptingArraySetReference(array, int32_t(i), TerrainScriptObject(terrains[i]));
    return array;
}

// The collider is itself the native object behind self, so this pair needs no separate instance
// pointer.
ScriptingObjectPtr TerrainCollider_get_terrainData(TerrainSelf self)
{
    return WrapperForInstanceID(ScriptingObjectToNativeOrThrow<TerrainCollider>(self)->GetTerrainDataID());
}

void TerrainCollider_set_terrainData(TerrainSelf self, ScriptingObjectPtr data)
{
    ScriptingObjectToNativeOrThrow<TerrainCollider>(self)->SetTerrainData(ScriptingObjectToInstanceID(data));
}

// F is deduced as the function's own type, so the full signature reaches RegisterInternalCall
// instead of an untyped pointer.
template <class F>
void RegisterTerrainCall(const char* name, F* function)
{
    RegisterInternalCall(name, function);
}
} // namespace

// The strings are the link to the script side: each must match the class and method name of the
// script declaration, and a rename on one side has to be made on the other. Parameter lists must
// agree as well.
void RegisterTerrainInternalCalls()
{
    RegisterTerrainCall("OrrinEngine.TerrainData::HasUser", &TerrainData_HasUser);
    RegisterTerrainCall("OrrinEngine.TerrainCollider::get_terrainData", &TerrainCollider_get_terrainData);
    RegisterTerrainCall("OrrinEngine.TerrainCollider::set_terrainData", &TerrainCollider_set_terrainData);

    RegisterTerrainCall("OrrinEngine.Terrain::MakeSureObjectIsAlive", &Terrain_MakeSureObjectIsAlive);
    RegisterTerrainCall("OrrinEngine.Terrain::Construct", &Terrain_Construct);
    RegisterTerrainCall("OrrinEngine.Terrain::Cleanup", &Terrain_Cleanup);
    RegisterTerrainCall("OrrinEngine.Terrain::GetEditorRenderFlags", &Terrain_GetEditorRenderFlags);
    RegisterTerrainCall("OrrinEngine.Terrain::SetEditorRenderFlags", &Terrain_SetEditorRenderFlags);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetTerrainData", &Terrain_Internal_GetTerrainData);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetTerrainData", &Terrain_Internal_SetTerrainData);
// Registers a getter and setter pair for a field that needs no logic. Name has to be a string
// literal, because it is joined to the prefix by literal concatenation: "TreeDistance" yields
// Internal_GetTreeDistance and Internal_SetTreeDistance. It expands to two statements, so it
// cannot be the body of an unbraced if.
#define TERRAIN_FIELD(Name, Type, Field)                                                                    \
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_Get" Name, &GetTerrainField<Type, &TerrainInstance::Field>); \
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_Set" Name, &SetTerrainField<Type, &TerrainInstance::Field>)
    TERRAIN_FIELD("TreeDistance", float, treeDistance);
    TERRAIN_FIELD("TreeBillboardDistance", float, treeBillboardDistance);
    TERRAIN_FIELD("TreeCrossFadeLength", float, treeCrossFadeLength);
    // The type given here has to equal the member's declared type, or the pointer-to-member
    // argument does not compile.
    TERRAIN_FIELD("TreeMaximumFullLODCount", int, treeMaximumFullLODCount);
    TERRAIN_FIELD("DetailObjectDistance", float, detailObjectDistance);
    TERRAIN_FIELD("HeightmapPixelError", float, heightmapPixelError);
    TERRAIN_FIELD("HeightmapMaximumLOD", int, heightmapMaximumLOD);
    TERRAIN_FIELD("BasemapDistance", float, basemapDistance);
    TERRAIN_FIELD("CastShadows", bool, castShadows);
    TERRAIN_FIELD("DrawTreesAndFoliage", bool, drawTreesAndFoliage);
    TERRAIN_FIELD("CollectDetailPatches", bool, collectDetailPatches);
#undef TERRAIN_FIELD
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetDetailObjectDensity", &Terrain_Internal_GetDetailObjectDensity);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetDetailObjectDensity", &Terrain_Internal_SetDetailObjectDensity);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetLightmapIndex", &Terrain_Internal_GetLightmapIndex);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetLightmapIndex", &Terrain_Internal_SetLightmapIndex);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetLightmapSize", &Terrain_Internal_GetLightmapSize);
    // Registered although it stores nothing, so that the script's call still finds a native
    // function.
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetLightmapSize", &Terrain_Internal_SetLightmapSize);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetMaterialTemplate", &Terrain_Internal_GetMaterialTemplate);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetMaterialTemplate", &Terrain_Internal_SetMaterialTemplate);
    // The INTERNAL_CALL_ prefix is part of the registered name for SampleHeight, AddTreeInstance
    // and RemoveTrees. Internal_GetPosition also takes a reference but goes without it, so the
    // prefix cannot be inferred from the signature.
    RegisterTerrainCall("OrrinEngine.Terrain::INTERNAL_CALL_Internal_SampleHeight", &Terrain_Internal_SampleHeight);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_ApplyDelayedHeightmapModification",
                        &Terrain_Internal_ApplyDelayedHeightmapModification);
    RegisterTerrainCall("OrrinEngine.Terrain::INTERNAL_CALL_Internal_AddTreeInstance", &Terrain_Internal_AddTreeInstance);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_SetNeighbors", &Terrain_Internal_SetNeighbors);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_GetPosition", &Terrain_Internal_GetPosition);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_Flush", &Terrain_Internal_Flush);
    RegisterTerrainCall("OrrinEngine.Terrain::INTERNAL_CALL_Internal_RemoveTrees", &Terrain_Internal_RemoveTrees);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_OnTerrainChanged", &Terrain_Internal_OnTerrainChanged);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_OnEnable", &Terrain_Internal_OnEnable);
    RegisterTerrainCall("OrrinEngine.Terrain::Internal_OnDisable", &Terrain_Internal_OnDisable);
    RegisterTerrainCall("OrrinEngine.Terrain::get_activeTerrain", &Terrain_get_activeTerrain);
    RegisterTerrainCall("OrrinEngine.Terrain::get_activeTerrains", &Terrain_get_activeTerrains);
}
